#pragma once
// Contrast as people with low vision need it: the relative luminance of a colour and the ratio of
// two (1 to 21), by the formulas of the Web Content Accessibility Guidelines. Large text and the
// parts of controls need 3:1 against what lies behind them, body text 4.5:1.

#include "engine/color.h"

#include <algorithm>
#include <cmath>

namespace style {

inline double linearChannel(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Of the colour's own red, green and blue; its alpha is not looked at.
inline double relativeLuminance(const engine::Color& c) {
    return 0.2126 * linearChannel(c.r) + 0.7152 * linearChannel(c.g) + 0.0722 * linearChannel(c.b);
}

inline double contrastRatio(const engine::Color& a, const engine::Color& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `top` drawn at `alpha` over an opaque `under`, blended as the screen blends it.
inline engine::Color over(const engine::Color& top, double alpha, const engine::Color& under) {
    return {top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha),
            top.b * alpha + under.b * (1 - alpha), 1};
}

}  // namespace style
