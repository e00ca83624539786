/*
 * Computes eased progress for tweens and turns curve names into enum values. A caller may start
 * from text with easingFromName, then pass the resulting Easing to ease with the current progress.
 * There the progress is clamped first, and one switch picks a power helper with exponent 2, 3 or
 * 4, or an exponential helper. Nothing is stored between calls.
 */
#include "engine/easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

double powerIn(double t, int n) { return std::pow(t, n); }
double powerOut(double t, int n) { return 1 - std::pow(1 - t, n); }
// Two mirrored halves that meet at 0.5. With n = 2, t = 0.25 gives 2 * 0.0625 = 0.125, and t =
// 0.75 gives 1 - 0.25 / 2 = 0.875.
double powerInOut(double t, int n) {
    return t < 0.5 ? std::pow(2, n - 1) * std::pow(t, n) : 1 - std::pow(-2 * t + 2, n) / 2;
}

// The exponential curves are pinned at both ends: 2^(10(t-1)) never reaches 0 on its own.
double expoIn(double t) { return t <= 0 ? 0 : std::pow(2, 10 * t - 10); }
// Without the pin, t = 1 would give 1 - 1/1024 and a tween would stop just short of its target.
double expoOut(double t) { return t >= 1 ? 1 : 1 - std::pow(2, -10 * t); }
double expoInOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
}

}  // namespace

double ease(Easing easing, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (easing) {
        case Easing::Linear: return t;
        case Easing::InQuad: return powerIn(t, 2);
        case Easing::OutQuad: return powerOut(t, 2);
        case Easing::InOutQuad: return powerInOut(t, 2);
        case Easing::InCubic: return powerIn(t, 3);
        case Easing::OutCubic: return powerOut(t, 3);
        case Easing::InOutCubic: return powerInOut(t, 3);
        case Easing::InQuart: return powerIn(t, 4);
        case Easing::OutQuart: return powerOut(t, 4);
        case Easing::InOutQuart: return powerInOut(t, 4);
        case Easing::InExpo: return expoIn(t);
        case Easing::OutExpo: return expoOut(t);
        case Easing::InOutExpo: return expoInOut(t);
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

std::optional<Easing> easingFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Easing>, 13> names{{
        {"linear", Easing::Linear},
        {"inQuad", Easing::InQuad}, {"outQuad", Easing::OutQuad}, {"inOutQuad", Easing::InOutQuad},
        {"inCubic", Easing::InCubic}, {"outCubic", Easing::OutCubic}, {"inOutCubic", Easing::InOutCubic},
        {"inQuart", Easing::InQuart}, {"outQuart", Easing::OutQuart}, {"inOutQuart", Easing::InOutQuart},
        {"inExpo", Easing::InExpo}, {"outExpo", Easing::OutExpo}, {"inOutExpo", Easing::InOutExpo},
    }};
    // The match is exact and case-sensitive, so "InQuad" yields nullopt.
    for (const auto& [n, e] : names)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace engine
