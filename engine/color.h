/*
 * Keeps colour channels as plain doubles that nothing limits until toByte turns one into a byte.
 */
#pragma once
// A colour with channels from 0 to 1, straight (not premultiplied) alpha.

#include <algorithm>
#include <cstdint>

namespace engine {

struct Color {
    double r = 1, g = 1, b = 1, a = 1;

    static constexpr Color grey(double level, double alpha = 1) { return {level, level, level, alpha}; }
    static constexpr Color rgb255(int r, int g, int b, double alpha = 1) {
        return {r / 255.0, g / 255.0, b / 255.0, alpha};
    }
    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;
};

// Clamping first keeps the cast in range, and the added 0.5 rounds to nearest: 0.5 becomes 127.5 +
// 0.5 = 128.
inline std::uint8_t toByte(double channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0, 1.0) * 255.0 + 0.5);
}

}  // namespace engine
