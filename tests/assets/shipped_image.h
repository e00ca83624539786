// Loading the shipped images for the content tests: SDL_image surfaces with an owner, and their
// pixels as 8-bit RGB whatever the file's own format.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace content_test {

inline const std::filesystem::path kRoot(VELMORA_TEST_RESOURCE_DIR);

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

inline Surface loadImage(const std::string& relative) {
    return Surface(IMG_Load((kRoot / relative).string().c_str()));
}

// The surface in RGB24, so that pixels can be read the same way for JPEG and PNG files.
inline Surface asRgb(const Surface& s) {
    return Surface(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGB24, 0));
}

// Mean colour of a rectangle of an RGB24 surface.
inline std::array<double, 3> meanColour(const SDL_Surface& rgb, int x, int y, int w, int h) {
    std::array<double, 3> sum{0, 0, 0};
    const auto* base = static_cast<const std::uint8_t*>(rgb.pixels);
    for (int row = y; row < y + h; ++row) {
        const std::uint8_t* p = base + static_cast<std::ptrdiff_t>(row) * rgb.pitch + x * 3;
        for (int col = 0; col < w; ++col, p += 3) {
            for (int c = 0; c < 3; ++c) sum[static_cast<std::size_t>(c)] += p[c];
        }
    }
    const double n = static_cast<double>(w) * h;
    for (double& v : sum) v /= n;
    return sum;
}

}  // namespace content_test
