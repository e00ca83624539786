/*
 * Builds a toggle from two stacked tracks and a knob. The off track stays as it is while the on
 * track fades in or out above it. A press ends in released(), which calls setOn() before the
 * listeners, so they already see the new state. m_on changes at once; the knob's x and the on
 * track's alpha follow by tween.
 */
#include "engine/widgets/switch.h"

#include "engine/widgets/scroll_view.h"

#include <algorithm>

namespace engine::widgets {

Switch::Switch(Runtime& runtime, SwitchOptions options)
    : m_rt(runtime),
      m_width(options.width),
      m_height(options.height),
      m_on(options.on),
      m_toggleOnTap(options.toggleOnTap) {
    const double radius = m_height / 2;
    m_offTrack = add<RoundedRect>(m_width, m_height, radius);
    m_offTrack->setAnchor(0, 0);
    m_offTrack->setFillColor(options.offColor);
    m_onTrack = add<RoundedRect>(m_width, m_height, radius);
    m_onTrack->setAnchor(0, 0);
    m_onTrack->setFillColor(options.onColor);
    m_onTrack->setAlpha(m_on ? 1 : 0);
    m_knob = add<Circle>(radius - 3);
    m_knob->setFillColor(options.knobColor);
    m_knob->setStroke(1, Color{0, 0, 0, 0.12});
    m_knob->setPosition(knobX(m_on), radius);
    m_offTrack->setHitTestable(true);

    PressOptions press;
    press.drift = DriftTest::FromStart;
    press.releaseDistance = m_width;
    if (options.handOff) {
        press.handOffDistance = ScrollView::kHandOffDistance;
        press.handOff = std::move(options.handOff);
    }
    press.onRelease = [this](PressControl&) { released(); };
    m_press = PressControl::attach(*this, std::move(press));
    access().role = AccessRole::Switch;
    access().toggle = m_on ? AccessToggle::On : AccessToggle::Off;
}

// The knob rests one radius in from either end: at the default 76 by 42, x is 21 when off and 55
// when on.
double Switch::knobX(bool on) const {
    const double radius = m_height / 2;
    return on ? m_width - radius : radius;
}

double Switch::knobTravel() const {
    const double span = knobX(true) - knobX(false);
    // A width no greater than the height leaves no span to divide by, so m_on answers instead.
    return span > 0 ? std::clamp((m_knob->x() - knobX(false)) / span, 0.0, 1.0) : (m_on ? 1.0 : 0.0);
}

bool Switch::isSliding() const { return m_knob->x() != knobX(m_on) || m_onTrack->alpha() != (m_on ? 1 : 0); }

void Switch::setOn(bool on, SwitchMotion motion) {
    m_on = on;
    access().toggle = on ? AccessToggle::On : AccessToggle::Off;
    // An unfinished slide is dropped first, so that it cannot pull against the new target.
    m_rt.tweens().cancel(*m_knob);
    m_rt.tweens().cancel(*m_onTrack);
    if (motion == SwitchMotion::Instant) {
        m_knob->setX(knobX(on));
        m_onTrack->setAlpha(on ? 1 : 0);
        return;
    }
    // A slide that reverses half way takes only the time its remaining way needs.
    const double left = std::abs(knobTravel() - (on ? 1.0 : 0.0));
    // Turned off at a travel of 0.25, a quarter of the way is left, so both tweens take 75 ms.
    const double ms = kSlideMs * left;
    m_rt.tweens().to(m_knob, TweenSpec().x(knobX(on)).time(ms).easing(Easing::InOutQuad));
    m_rt.tweens().to(m_onTrack, TweenSpec().alpha(on ? 1 : 0).time(ms).easing(Easing::InOutQuad));
}

void Switch::released() {
    if (m_toggleOnTap) {
        setOn(!m_on);
        if (m_onChange) m_onChange(*this);
    }
    if (m_onRelease) m_onRelease(*this);
}

}  // namespace engine::widgets
