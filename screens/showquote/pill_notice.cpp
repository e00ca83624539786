/*
 * Runs a notice as a chain: a tween to full opacity, a timer for the hold, then a tween back to 0.
 * The group is built once, transparent, and reused for later texts. The two ways of showing differ
 * in whether the running chain is stopped first and in what a cancelled fade-in does.
 */
#include "screens/showquote/pill_notice.h"

namespace screens::showquote {
namespace {
constexpr double padX = 28, padY = 12;
}

PillNotice::PillNotice(services::Context& ctx, engine::Group& layer, const std::string& name, engine::Point centre)
    : m_ctx(ctx) {
    m_group = layer.add<engine::Group>();
    m_group->setName(name);
    m_pill = m_group->add<engine::RoundedRect>(100, 40, 20);
    m_pill->setFillColor(style::Colors::colorGrayLight1);
    m_label = m_group->add<engine::Text>(ctx.runtime.fontLibrary(),
                                         engine::TextOptions("", style::Fonts::medText, style::Fonts::fontSizeBody1)
                                             .colored(engine::Color::grey(0.13)));
    m_group->setPosition(centre.x, centre.y);
    m_group->setAlpha(0);
}

void PillNotice::setText(const std::string& text) {
    m_label->setText(text);
    // The pill is sized from the label, so the text has to be set before this. Half the height as
    // radius keeps the ends round.
    const double h = m_label->height() + 2 * padY;
    m_pill->setSize(m_label->width() + 2 * padX, h);
    m_pill->setCornerRadius(h / 2);
}

void PillNotice::stop() {
    // Both halves must be stopped: a hold timer left running would fade out the next text too
    // early.
    m_ctx.runtime.tweens().cancel(*m_group);
    if (m_hold) m_ctx.runtime.timers().cancel(m_hold);
    m_hold = {};
}

void PillNotice::show(const std::string& text, NoticeTiming timing) {
    stop();
    setText(text);
    std::weak_ptr<engine::Group> weak = m_group;
    engine::Runtime* rt = &m_ctx.runtime;
    // Only a completed fade-in starts the hold, so one cancelled by stop() schedules nothing more.
    rt->tweens().to(m_group, engine::TweenSpec().alpha(1).time(timing.fadeInMs).onComplete([this, weak, rt, timing](engine::DisplayObject&) {
        if (weak.expired()) return;
        m_hold = rt->timers().performWithDelay(
            timing.holdMs,
            [weak, rt, timing](const engine::TimerEvent&) {
                if (auto g = weak.lock()) rt->tweens().to(g, engine::TweenSpec().alpha(0).time(timing.fadeOutMs));
            },
            1, weak);
    }));
}

void PillNotice::showOverlapping(const std::string& text, NoticeTiming timing) {
    setText(text);
    std::weak_ptr<engine::Group> weak = m_group;
    engine::Runtime* rt = &m_ctx.runtime;
    auto fadeOutLater = [weak, rt, timing](engine::DisplayObject& o) {
        o.setAlpha(1);
        // The handle is not kept in m_hold, so stop() does not reach this timer.
        rt->timers().performWithDelay(
            timing.holdMs,
            [weak, rt, timing](const engine::TimerEvent&) {
                if (auto g = weak.lock()) rt->tweens().to(g, engine::TweenSpec().alpha(0).time(timing.fadeOutMs));
            },
            1, weak);
    };
    // The same callback serves both endings; on a cancel it first jumps to full opacity.
    rt->tweens().to(m_group, engine::TweenSpec().alpha(1).time(timing.fadeInMs).onComplete(fadeOutLater).onCancel(fadeOutLater));
}

}  // namespace screens::showquote
