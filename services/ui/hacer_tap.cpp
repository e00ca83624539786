/*
 * Puts a translucent circle over a pressed object, grows it with a tween, and removes it before
 * running the caller's completion. Completion and cancellation share one handler, so a caller can
 * hang its next step on the ripple.
 */
#include "services/ui/hacer_tap.h"

#include "engine/shapes.h"

namespace services::ui {

bool isThemeSwatch(const engine::DisplayObject& object) {
    const std::string& name = object.name();
    // The tag must be the whole name or be followed by a space: "tema 3" matches, "temas" does
    // not.
    if (name.compare(0, themeSwatchTag.size(), themeSwatchTag) != 0) return false;
    return name.size() == themeSwatchTag.size() || name[themeSwatchTag.size()] == ' ';
}

std::shared_ptr<engine::DisplayObject> hacerTap(engine::Runtime& runtime, const engine::DisplayObject& target,
                                                double radius, bool dark, std::function<void()> onDone) {
    using engine::Color;
    Color fill = dark ? Color{0, 0, 0, 0.15} : Color{1, 1, 1, 0.15};
    if (isThemeSwatch(target)) fill = Color{1, 1, 1, 0.45};

    // The overlay layer lies above every scene, so the ripple shows over whatever the target is in.
    auto ripple = runtime.stage().overlayLayer().add<engine::Circle>(radius);
    ripple->setName("ripple");
    ripple->setFillColor(fill);
    // The centre of the bounds is used because the target's own x and y depend on its anchor and
    // parent.
    const engine::Point centre = target.contentBounds().center();
    ripple->setPosition(centre.x, centre.y);
    ripple->setScale(0.1, 0.1);

    auto finish = [onDone = std::move(onDone)](engine::DisplayObject& circle) {
        circle.removeSelf();
        // An empty completion is allowed.
        if (onDone) onDone();
    };
    runtime.tweens().to(ripple, engine::TweenSpec()
                                    .scale(1)
                                    .time(rippleGrowMs)
                                    .easing(engine::Easing::OutCubic)
                                    .onComplete(finish)
                                    .onCancel(finish));
    return ripple;
}

}  // namespace services::ui
