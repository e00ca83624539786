/*
 * Unpacks one surface pixel into four ints and compares two such colours within a tolerance per
 * channel.
 */
#pragma once
// Reading pixels of pictures in tests.

#include "engine/sdl_handles.h"

#include <cstdint>

namespace enginetest {

struct Rgba {
    int r, g, b, a;
};

// Needs 32-bit pixels with alpha in the top byte, and x and y inside the surface: 0x80FF0000 gives
// r 255, a 128.
inline Rgba pixelAt(const SDL_Surface& s, int x, int y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch);
    const std::uint32_t v = row[x];
    return {static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff), static_cast<int>(v & 0xff),
            static_cast<int>(v >> 24)};
}

inline bool near(const Rgba& p, const Rgba& q, int tolerance = 2) {
    const auto d = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    return d(p.r, q.r) && d(p.g, q.g) && d(p.b, q.b) && d(p.a, q.a);
}

}  // namespace enginetest
