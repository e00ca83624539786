/*
 * Builds an icon, a tap zone or both, and turns a release on them into a flash, a hook and a gated
 * action. The press control is attached to the zone, or to the icon when there is no zone, and its
 * closure keeps the button alive while the button points back weakly. A release first changes the
 * look, then runs the action at once or from a timer, and restore brings the normal look back.
 * restore works from the current options and the dimmed flag, so the setters call it too.
 */
#include "screens/common/icon_button.h"

namespace screens {

using namespace engine;

std::shared_ptr<IconButton> IconButton::create(Runtime& runtime, Group& parent, IconButtonOptions options) {
    // The constructor is private, which rules out make_shared. build comes after, since it needs
    // shared_from_this.
    std::shared_ptr<IconButton> button(new IconButton(runtime, std::move(options)));
    button->build(parent);
    return button;
}

std::shared_ptr<DisplayObject> IconButton::pressed() const {
    if (auto zone = m_zone.lock()) return zone;
    return m_icon.lock();
}

void IconButton::build(Group& parent) {
    const IconButtonOptions& o = m_options;
    // The zone is inserted before the icon is added, so the icon is drawn over it.
    if (o.zoneWidth > 0) {
        std::shared_ptr<Shape> zone;
        if (o.zoneRadius > 0)
            zone = std::make_shared<RoundedRect>(o.zoneWidth, o.zoneHeight, o.zoneRadius);
        else
            zone = std::make_shared<Rect>(o.zoneWidth, o.zoneHeight);
        zone->setName(o.zoneName);
        zone->setPosition(o.at.x, o.at.y);
        if (o.zoneFill) {
            zone->setFillColor(*o.zoneFill);
        } else {
            zone->setAlpha(0);
            zone->setHitTestable(true);
        }
        if (o.zoneIndex)
            parent.insert(*o.zoneIndex, zone);
        else
            parent.insert(zone);
        m_zone = zone;
    }
    if (!o.image.empty()) {
        auto icon = parent.add<Image>(o.image, o.iconWidth, o.iconHeight);
        icon->setName(o.iconName);
        icon->setPosition(o.at.x, o.at.y);
        icon->setAlpha(o.iconOpacity);
        m_icon = icon;
    }

    auto target = pressed();
    // With neither a zone nor an image there is nothing to press, and m_control stays empty.
    if (!target) return;
    target->access().role = o.role;
    target->access().label = o.label;
    PressOptions press;
    press.drift = o.drift;
    press.releaseDistance = o.releaseDistance;
    press.handOffDistance = o.handOffDistance;
    press.handOff = o.handOff;
    // The control belongs to the pressed object, which holds this through it.
    press.onRelease = [self = shared_from_this()](PressControl& control) { self->released(control); };
    m_control = PressControl::attach(*target, std::move(press));
}

void IconButton::setZoneFill(std::optional<Color> fill) {
    m_options.zoneFill = fill;
    restore();
}

void IconButton::setDimmed(bool dimmed) {
    m_dimmed = dimmed;
    if (auto target = pressed()) target->access().disabled = dimmed;  // said so, and skipped by Tab
    restore();
}

void IconButton::released(PressControl& control) {
    const IconButtonOptions& o = m_options;
    if (o.quietMs > 0) {
        // Blocks further releases until the timer fires. The timer holds the control weakly and
        // does nothing if it has gone by then.
        control.holdInactive();
        std::weak_ptr<PressControl> weakControl = m_control;
        m_runtime.timers().performWithDelay(o.quietMs, [weakControl](const TimerEvent&) {
            if (auto c = weakControl.lock()) c->setActive(true);
        });
    }
    const bool looksPressed = o.flash || o.releasedIconOpacity;
    if (o.flash) {
        auto zone = m_zone.lock();
        if (auto colour = o.flash(); colour && zone) {
            // A zone without a fill rests at alpha 0, so the flash would not show without this.
            zone->setAlpha(1);
            zone->setFillColor(*colour);
        }
    }
    if (o.releasedIconOpacity)
        if (auto icon = m_icon.lock()) icon->setAlpha(*o.releasedIconOpacity);
    if (o.onRelease) o.onRelease();

    // Without a delay the action and the return to the normal look both happen within the release
    // itself.
    if (o.actionDelayMs <= 0) {
        runAction();
        if (looksPressed) restore();
        return;
    }
    if (o.timing == ActionTiming::AtOnce) runAction();
    std::weak_ptr<IconButton> weak = weak_from_this();
    const bool delayed = o.timing == ActionTiming::AfterDelay;
    // With a delay of 20 and AfterDelay, the flash shows at 0, and at 20 the look is restored and
    // the action runs. With AtOnce the action has already run and just the look is left. If the
    // pressed object has gone meanwhile, a delayed action is dropped.
    m_runtime.timers().performWithDelay(o.actionDelayMs, [weak, looksPressed, delayed](const TimerEvent&) {
        auto self = weak.lock();
        if (!self || !self->pressed()) return;
        if (looksPressed) self->restore();
        if (delayed) self->runAction();
    });
}

// Gate and action are read when the action is due, so a setAction made during the delay still
// counts.
void IconButton::runAction() {
    if (m_options.gate && !m_options.gate()) return;
    if (m_options.action) m_options.action();
}

void IconButton::restore() {
    // Scales the configured opacity instead of replacing it: an icon at 0.8 goes to 0.8 * 0.35 =
    // 0.28 when dimmed. A zone without a fill stays at 0 either way.
    const double factor = m_dimmed ? dimmedOpacity : 1;
    if (auto zone = m_zone.lock()) {
        if (m_options.zoneFill) {
            zone->setAlpha(factor);
            zone->setFillColor(*m_options.zoneFill);
        } else {
            zone->setAlpha(0);
        }
    }
    if (auto icon = m_icon.lock()) icon->setAlpha(m_options.iconOpacity * factor);
}

}  // namespace screens
