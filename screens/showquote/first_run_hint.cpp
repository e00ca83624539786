#include "screens/showquote/first_run_hint.h"

#include "engine/shapes.h"
#include "engine/text.h"

#include <algorithm>

namespace screens::showquote {

std::shared_ptr<engine::Group> showFirstRunHint(services::Context& ctx, engine::Group& layer) {
    engine::Runtime& rt = ctx.runtime;
    const auto centre = rt.content().centre();
    const double width = std::min(420.0, rt.content().actualWidth - 60);
    constexpr double padding = 24;

    auto box = layer.add<engine::Group>();
    box->setName("firstRunHint");
    box->access().role = engine::AccessRole::Alert;
    auto text = std::make_shared<engine::Text>(
        rt.fontLibrary(), engine::TextOptions(hintText, style::Fonts::regText, 24)
                              .wrap(width - 2 * padding)
                              .aligned(engine::TextAlign::Center)
                              .colored(engine::Color::grey(0.13)));
    auto back = box->add<engine::RoundedRect>(width, text->height() + 2 * padding, 12);
    back->setFillColor({1, 1, 1, 1});
    back->setStroke(1, engine::Color::grey(0.8));
    box->insert(text);
    box->setPosition(centre.x, centre.y + hintRise);
    box->setAlpha(0);

    std::weak_ptr<engine::Group> weak = box;
    engine::Tweens* tweens = &rt.tweens();
    rt.tweens().to(box, engine::TweenSpec()
                            .position(centre.x, centre.y)
                            .alpha(1)
                            .delay(hintDelayMs)
                            .time(hintFadeInMs)
                            .easing(engine::Easing::OutCubic)
                            .onComplete([weak, tweens](engine::DisplayObject&) {
                                if (auto b = weak.lock())
                                    tweens->to(b, engine::TweenSpec().alpha(0).delay(hintStayMs).time(hintFadeOutMs));
                            }));
    return box;
}

}  // namespace screens::showquote
