#pragma once
// An icon control: an image over a tap zone, pressed by the one press-and-release rule
// (engine/press_control.h).
//
// On release, in this order: the zone takes the flash colour as its fill (the current theme's
// light colour, asked for at that moment) and the icon its released opacity, when given; the
// release hook runs (closing the share choice, say); then the action runs, `actionDelayMs` later
// (20 ms lets the press colour show) or at once, and the zone and icon get their normal look back
// after that delay. A gate (such as "needs quotes") is asked when the action is due; while it says
// no, the action does not run. The control is active again at once, before its action has run,
// unless it keeps quiet for a while after each release (`quietMs`).
//
// Without a zone the icon itself takes the press. The zone may be invisible (no fill): it still
// takes touches.

#include "engine/color.h"
#include "engine/image.h"
#include "engine/press_control.h"
#include "engine/runtime.h"
#include "engine/shapes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace screens {

enum class ActionTiming { AfterDelay, AtOnce };

struct IconButtonOptions {
    engine::Point at;  // the centre of icon and zone, in the parent's space

    std::string image;  // empty: no icon (the caller draws what the zone shows)
    std::string iconName;
    double iconWidth = 0, iconHeight = 0;
    double iconOpacity = 1;

    // What a screen reader says the control is; it goes on the object that takes the press.
    engine::AccessRole role = engine::AccessRole::Button;
    std::string label;

    std::string zoneName;
    double zoneWidth = 0, zoneHeight = 0;  // 0: no zone, the icon takes the press
    double zoneRadius = 0;
    std::optional<engine::Color> zoneFill;  // nothing: invisible, still hit
    // Where the zone goes among the parent's children; nothing: on top, under the icon.
    std::optional<std::size_t> zoneIndex;

    engine::DriftTest drift = engine::DriftTest::FromCentre;
    std::optional<double> releaseDistance;  // default: the pressed object's width
    double handOffDistance = 0;
    std::function<void(const engine::TouchEvent&)> handOff;

    std::function<std::optional<engine::Color>()> flash;  // the zone's fill on release
    std::optional<double> releasedIconOpacity;
    double actionDelayMs = 0;
    ActionTiming timing = ActionTiming::AfterDelay;
    std::function<bool()> gate;
    // After a release the control ignores touches this long (0: it is active again at once).
    double quietMs = 0;
    std::function<void()> onRelease;
    std::function<void()> action;
};

class IconButton : public std::enable_shared_from_this<IconButton> {
public:
    // Builds the control into `parent`.
    static std::shared_ptr<IconButton> create(engine::Runtime& runtime, engine::Group& parent, IconButtonOptions options);
    IconButton(const IconButton&) = delete;
    IconButton& operator=(const IconButton&) = delete;

    std::shared_ptr<engine::Image> icon() const { return m_icon.lock(); }
    std::shared_ptr<engine::Shape> zone() const { return m_zone.lock(); }
    // The object that takes the press: the zone, or the icon when there is none.
    std::shared_ptr<engine::DisplayObject> pressed() const;
    std::shared_ptr<engine::PressControl> control() const { return m_control.lock(); }
    // The zone's fill when it is not flashing.
    void setZoneFill(std::optional<engine::Color> fill);
    // Drawn faint while its action cannot run (the press colour still shows).
    void setDimmed(bool dimmed);
    bool dimmed() const { return m_dimmed; }
    void setAction(std::function<void()> action) { m_options.action = std::move(action); }

private:
    IconButton(engine::Runtime& runtime, IconButtonOptions options) : m_runtime(runtime), m_options(std::move(options)) {}
    void build(engine::Group& parent);
    void released(engine::PressControl& control);
    void runAction();
    void restore();

    engine::Runtime& m_runtime;
    IconButtonOptions m_options;
    // The display objects hold the control and so this; this holds them weakly.
    std::weak_ptr<engine::Image> m_icon;
    std::weak_ptr<engine::Shape> m_zone;
    std::weak_ptr<engine::PressControl> m_control;
    bool m_dimmed = false;
};

// How much of its opacity a dimmed control keeps.
inline constexpr double dimmedOpacity = 0.35;

}  // namespace screens
