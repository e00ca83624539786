#pragma once
// Easing curves for tweens: progress t in [0, 1] to eased progress, f(0) = 0 and f(1) = 1.

#include <optional>
#include <string_view>

namespace engine {

enum class Easing {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
};

double ease(Easing easing, double t);

// "inOutQuart" and the like, as scripts and tools name them.
std::optional<Easing> easingFromName(std::string_view name);

}  // namespace engine
