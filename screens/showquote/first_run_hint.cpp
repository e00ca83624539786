/*
 * Builds the hint box, animates it in and out, and can take it down early. Three tweens are queued
 * at once for the way in: the box's alpha, the words' alpha and the rise. The rise ends last and
 * its completion queues the way out, so that one callback links the two halves. With the header's
 * times the hint starts at 500 ms and is gone at 6000 ms.
 */
#include "screens/showquote/first_run_hint.h"

#include "engine/shapes.h"
#include "engine/text.h"

#include <algorithm>

namespace screens::showquote {

std::shared_ptr<engine::Group> showFirstRunHint(services::Context& ctx, engine::Group& layer) {
    engine::Runtime& rt = ctx.runtime;
    const auto centre = rt.content().centre();
    // At least 30 units stay free on each side: a content width of 400 gives a box of 340, with
    // the words wrapped at 292.
    const double width = std::min(420.0, rt.content().actualWidth - 60);
    constexpr double padding = 24;

    auto box = layer.add<engine::Group>();
    box->setName("firstRunHint");
    box->access().role = engine::AccessRole::Alert;
    // The words are built before the box's background, whose height comes from theirs, and
    // inserted after it so that they are drawn on top.
    auto text = std::make_shared<engine::Text>(
        rt.fontLibrary(), engine::TextOptions(hintText, style::Fonts::regText, 24)
                              .wrap(width - 2 * padding)
                              .aligned(engine::TextAlign::Center)
                              .colored(engine::Color::grey(0.13)));
    text->setName("firstRunHint text");
    auto back = box->add<engine::RoundedRect>(width, text->height() + 2 * padding, 12);
    back->setFillColor({1, 1, 1, 1});
    back->setStroke(1, engine::Color::grey(0.8));
    box->insert(text);
    box->setPosition(centre.x, centre.y + hintRise);
    box->setAlpha(0);
    text->setAlpha(0);

    // The box turns opaque first and goes last; its words fade in and out on it while it is
    // opaque, so that the quote never shows through them.
    engine::Tweens* tweens = &rt.tweens();
    tweens->to(box, engine::TweenSpec().alpha(1).delay(hintDelayMs).time(hintBoxFadeMs).easing(engine::Easing::OutCubic));
    tweens->to(text, engine::TweenSpec()
                         .alpha(1)
                         .delay(hintDelayMs + hintBoxFadeMs)
                         .time(hintFadeInMs - hintBoxFadeMs)
                         .easing(engine::Easing::OutCubic));
    // Weak references keep the callback from holding the box and its words alive; if either is
    // gone, no fade-out starts.
    std::weak_ptr<engine::Group> weakBox = box;
    std::weak_ptr<engine::Text> weakText = text;
    tweens->to(box, engine::TweenSpec()
                        .position(centre.x, centre.y)
                        .delay(hintDelayMs)
                        .time(hintFadeInMs)
                        .easing(engine::Easing::OutCubic)
                        .onComplete([weakBox, weakText, tweens](engine::DisplayObject&) {
                            auto b = weakBox.lock();
                            auto t = weakText.lock();
                            if (!b || !t) return;
                            // Counted from the end of the rise at 1500 ms, the words fade from
                            // 5000 to 5750 and the box from there to 6000.
                            tweens->to(t, engine::TweenSpec().alpha(0).delay(hintStayMs).time(hintFadeOutMs - hintBoxFadeMs));
                            tweens->to(b, engine::TweenSpec()
                                              .alpha(0)
                                              .delay(hintStayMs + hintFadeOutMs - hintBoxFadeMs)
                                              .time(hintBoxFadeMs)
                                              .onComplete([](engine::DisplayObject& o) { o.setVisible(false); }));
                        }));
    return box;
}

void hideFirstRunHint(services::Context& ctx, engine::Group& hint) {
    auto& tweens = ctx.runtime.tweens();
    tweens.cancel(hint);
    // The words run on tweens of their own, so cancelling the box's alone would leave theirs
    // going.
    for (const auto& child : hint.children()) tweens.cancel(*child);
    hint.setAlpha(0);
    hint.setVisible(false);
}

}  // namespace screens::showquote
