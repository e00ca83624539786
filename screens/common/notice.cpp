/*
 * Builds a pill with centred text, transparent at first, and runs it through fade-in, hold and
 * fade-out. The end of the fade-in starts the fade-out, and the hold is that second tween's delay.
 * A generation number ties each fade-in callback to the run that started it.
 */
#include "screens/common/notice.h"

namespace screens {

using namespace engine;

std::shared_ptr<Notice> Notice::create(Runtime& runtime, Group& parent, NoticeOptions options) {
    std::shared_ptr<Notice> notice(new Notice(runtime, std::move(options)));
    notice->build(parent);
    return notice;
}

void Notice::build(Group& parent) {
    m_group = parent.add<Group>();
    m_group->setName(m_options.name);
    m_group->setPosition(m_options.at.x, m_options.at.y);
    m_group->setAlpha(0);
    m_group->access().role = AccessRole::Alert;  // said as it appears
    m_pill = m_group->add<RoundedRect>(1, 1, 1);
    m_pill->setFillColor(m_options.pill);
    m_label = m_group->add<Text>(
        m_runtime.fontLibrary(),
        TextOptions(m_options.text, m_options.font, m_options.fontSize).aligned(TextAlign::Center).colored(m_options.ink));
    fitPill();
}

void Notice::fitPill() {
    if (m_options.wrapWidth > 0) {  // on one line while it fits, the pill no wider than its text
        // The wrap is lifted first so that width() measures the text on one line; otherwise a
        // shorter new text would be measured with the old wrap.
        m_label->setWrapWidth(0);
        if (m_label->width() > m_options.wrapWidth) m_label->setWrapWidth(m_options.wrapWidth);
    }
    const double h = m_label->height() + 2 * m_options.padY;
    m_pill->setSize(m_label->width() + 2 * m_options.padX, h);
    // Half the height makes the ends round: a 200 by 20 label with the default padding gives a 256
    // by 48 pill with radius 24.
    m_pill->setCornerRadius(h / 2);
}

void Notice::setText(const std::string& text) {
    m_label->setText(text);
    fitPill();
}

void Notice::show() {
    if (m_options.repeat == NoticeRepeat::Restart) {
        ++m_generation;  // the stopped fades' callbacks are ignored
        m_runtime.tweens().cancel(*m_group);
    }
    const unsigned generation = m_generation;
    std::weak_ptr<Notice> weak = weak_from_this();
    auto shown = [weak, generation](DisplayObject& group) {
        auto self = weak.lock();
        if (!self || generation != self->m_generation) return;
        group.setAlpha(1);
        self->fadeOut();
    };
    m_runtime.tweens().to(m_group, TweenSpec().alpha(1).time(m_options.fadeInMs).onComplete(shown).onCancel(shown));
}

void Notice::hide() {
    // Counted up before the cancel, because the fade-in's cancel callback would otherwise show the
    // notice fully and schedule a fade-out.
    ++m_generation;
    m_runtime.tweens().cancel(*m_group);
    m_group->setAlpha(0);
}

Box Notice::box() const {
    // The group's position is the pill's centre, so half the size comes off each coordinate.
    return Box::fromSize(m_group->x() - width() / 2, m_group->y() - height() / 2, width(), height());
}

void Notice::fadeOut() {
    m_runtime.tweens().to(m_group, TweenSpec().alpha(0).delay(m_options.holdMs).time(m_options.fadeOutMs));
}

}  // namespace screens
