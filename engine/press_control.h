#pragma once
// The one press-and-release rule that every button, row and menu item follows.
//
// 1. A touch that begins on the control captures the touch (stage focus); onPress runs.
// 2. While captured, a move farther than releaseDistance (default: the control's width) from the
//    control's centre (or from where the touch began, or never: DriftTest) abandons the press:
//    the capture is released, onAbandon runs, nothing else happens. With handOffDistance set, a
//    vertical move of more than that from the start abandons the press the same way and then hands
//    the touch to handOff (a scroll view takes it from there).
// 3. When the captured touch ends or is cancelled, the capture is released, the control becomes
//    inactive, onRelease runs and the control becomes active again, unless onRelease asked to
//    hold it inactive (holdInactive); then setActive(true) ends that later.
// 4. The control consumes every touch that reaches it; an inactive control ignores them.

#include "engine/display_object.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {

enum class DriftTest { FromCentre, FromStart, Off };

class PressControl;

struct PressOptions {
    DriftTest drift = DriftTest::FromCentre;
    std::optional<double> releaseDistance;  // content units; default: the control's width
    double handOffDistance = 0;             // 0: never hand the touch over
    std::function<void(const TouchEvent&)> handOff;
    std::function<void(DisplayObject&)> onPress;
    std::function<void(DisplayObject&)> onAbandon;
    std::function<void(PressControl&)> onRelease;
};

class PressControl {
public:
    // Installs the rule as the object's touch listener; the object owns the control from then on.
    static std::shared_ptr<PressControl> attach(DisplayObject& object, PressOptions options);

    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    bool isPressed() const { return m_pressed; }
    // From onRelease: stay inactive after the action until setActive(true).
    void holdInactive() { m_hold = true; }
    // The control's object, or null once it is gone.
    std::shared_ptr<DisplayObject> object() const { return m_object.lock(); }

private:
    explicit PressControl(PressOptions options) : m_options(std::move(options)) {}
    bool handle(TouchEvent& event);
    void abandon(TouchEvent& event);

    PressOptions m_options;
    std::weak_ptr<DisplayObject> m_object;
    bool m_active = true;
    bool m_pressed = false;
    bool m_hold = false;
    int m_touchId = -1;
};

}  // namespace engine
