#pragma once
// An on/off switch drawn by the engine: a rounded track and a round knob that slides from one end
// to the other in 300 ms, the track taking the "on" colour as it goes. Create it with Group::add:
// parent.add<Switch>(runtime, SwitchOptions{...}); (0, 0) is its top-left corner.
//
// A tap follows the press-and-release rule (PressControl); on release the switch toggles (unless
// toggleOnTap is off, for an app that first asks) and then the release listener runs. The change
// listener runs whenever a tap changed the state. setOn changes the state from code, with no
// events. Inside a scroll view, pass the view's handOff() in the options: a vertical move of more
// than ScrollView::kHandOffDistance then hands the touch to the view and toggles nothing.
// isOn() is the new state from the start of a slide.

#include "engine/color.h"
#include "engine/group.h"
#include "engine/press_control.h"
#include "engine/runtime.h"
#include "engine/shapes.h"

#include <functional>
#include <memory>

namespace engine::widgets {

enum class SwitchMotion { Slide, Instant };

struct SwitchOptions {
    bool on = false;
    double width = 76, height = 42;
    Color onColor = Color::rgb255(52, 199, 89);
    Color offColor = Color::rgb255(120, 120, 128, 0.45);
    Color knobColor{1, 1, 1, 1};
    bool toggleOnTap = true;
    std::function<void(const TouchEvent&)> handOff;  // nothing: the switch keeps every touch
};

class Switch : public Group {
public:
    static constexpr double kSlideMs = 300;

    Switch(Runtime& runtime, SwitchOptions options);

    bool isOn() const { return m_on; }
    void setOn(bool on, SwitchMotion motion = SwitchMotion::Slide);
    bool isSliding() const;
    // Where the knob is: 0 at the off end, 1 at the on end.
    double knobTravel() const;

    using Listener = std::function<void(Switch&)>;
    void setChangeListener(Listener listener) { m_onChange = std::move(listener); }
    void setReleaseListener(Listener listener) { m_onRelease = std::move(listener); }

    double width() const override { return m_width; }
    double height() const override { return m_height; }
    Box localBox() const override { return Box::fromSize(0, 0, m_width, m_height); }

private:
    void released();
    double knobX(bool on) const;

    Runtime& m_rt;
    double m_width, m_height;
    bool m_on;
    bool m_toggleOnTap;
    std::shared_ptr<RoundedRect> m_offTrack, m_onTrack;
    std::shared_ptr<Circle> m_knob;
    std::shared_ptr<PressControl> m_press;
    Listener m_onChange, m_onRelease;
};

}  // namespace engine::widgets
