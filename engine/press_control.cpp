/*
 * Follows one touch on a display object from press to release, or to abandonment when it moves too
 * far. Began takes the stage's focus for that touch, and both ways out give it back. Once
 * abandon() has cleared m_pressed, the touch's later moves and its end are swallowed, so onRelease
 * does not follow onAbandon.
 */
#include "engine/press_control.h"

#include "engine/stage.h"

#include <cmath>

namespace engine {

// The object's listener owns the control, while the control holds the object only weakly, so the
// two do not keep each other alive.
std::shared_ptr<PressControl> PressControl::attach(DisplayObject& object, PressOptions options) {
    std::shared_ptr<PressControl> control(new PressControl(std::move(options)));
    control->m_object = object.weak_from_this();
    object.setTouchListener([control](TouchEvent& e) { return control->handle(e); });
    return control;
}

void PressControl::abandon(TouchEvent& event) {
    m_pressed = false;
    if (event.stage) event.stage->setFocus(nullptr, event.id);
    if (m_options.onAbandon && event.target) m_options.onAbandon(*event.target);
}

bool PressControl::handle(TouchEvent& event) {
    if (!m_active) return true;
    DisplayObject& target = *event.target;
    switch (event.phase) {
        case TouchPhase::Began:
            m_pressed = true;
            m_touchId = event.id;
            if (event.stage) event.stage->setFocus(&target, event.id);
            if (m_options.onPress) m_options.onPress(target);
            return true;

        case TouchPhase::Moved: {
            if (!m_pressed || event.id != m_touchId) return true;
            if (m_options.handOffDistance > 0 && std::abs(event.y - event.yStart) > m_options.handOffDistance) {
                // Focus is given up before handOff runs, so a focus the callback takes is not
                // cleared afterwards.
                abandon(event);
                if (m_options.handOff) m_options.handOff(event);
                return true;
            }
            if (m_options.drift == DriftTest::Off) return true;
            const Box bounds = target.contentBounds();
            const Point from = m_options.drift == DriftTest::FromCentre ? bounds.center()
                                                                        : Point{event.xStart, event.yStart};
            // Without a releaseDistance the object's width is the limit. At width 80, a drift of
            // 48 across and 64 down is exactly 80 and keeps the press; anything more abandons it.
            const double limit = m_options.releaseDistance.value_or(bounds.width());
            if (std::hypot(event.x - from.x, event.y - from.y) > limit) abandon(event);
            return true;
        }

        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (!m_pressed || event.id != m_touchId) return true;
            m_pressed = false;
            if (event.stage) event.stage->setFocus(nullptr, event.id);
            // Touches are ignored while onRelease runs. If m_hold is set when it returns, the
            // control stays inactive.
            m_active = false;
            m_hold = false;
            if (m_options.onRelease) m_options.onRelease(*this);
            if (!m_hold) m_active = true;
            return true;
    }
    return true;
}

}  // namespace engine
