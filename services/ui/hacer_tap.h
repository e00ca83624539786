#pragma once
// `hacerTap`: the press ripple. A circle grows from a tenth of its size to full size over 300 ms
// on top of everything, centred on the target, then goes away and the completion runs.

#include "engine/display_object.h"
#include "engine/runtime.h"

#include <functional>
#include <memory>
#include <string_view>

namespace services::ui {

// Objects named "tema" or "tema <n>" are theme swatches: their ripple is always a bright one.
inline constexpr std::string_view themeSwatchTag = "tema";
bool isThemeSwatch(const engine::DisplayObject& object);

inline constexpr double rippleGrowMs = 300;

// `dark`: a dark ripple, for light backgrounds. The completion also runs when the growth is
// interrupted. Returns the ripple circle (it lives on the stage's overlay layer until it ends).
std::shared_ptr<engine::DisplayObject> hacerTap(engine::Runtime& runtime, const engine::DisplayObject& target,
                                                double radius, bool dark, std::function<void()> onDone);

}  // namespace services::ui
