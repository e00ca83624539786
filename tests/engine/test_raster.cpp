// The rasteriser paints the inside of a plain or rounded rectangle a row at a time; those pixels
// must be the ones the general per-pixel path gives the same shape, with a stroke or without.
#include "engine/raster.h"
#include "engine/shapes.h"

#include "pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

namespace engine {
namespace {

using enginetest::near;
using enginetest::pixelAt;

// The name becomes part of the test's name, so it must be unique and made of letters and digits
// only.
struct FillCase {
    std::string name;
    Fill fill;
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the fill.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class RectRows : public ::testing::TestWithParam<FillCase> {};

// Draws each shape twice, by rows and pixel by pixel, and allows a difference of 1 per channel for
// rounding.
TEST_P(RectRows, MatchTheGeneralPath) {
    ImageLibrary images(VELMORA_TEST_RESOURCE_DIR);
    // 301.3 x 157.7 units become about 564.9 x 295.7 pixels, so the far edges fall inside a pixel
    // and edge coverage is tested too.
    constexpr double scale = 1.875;  // the phone: not a whole number of pixels per unit
    struct Shaped {
        const char* what;
        std::shared_ptr<Shape> shape;
    };
    // A radius of 100 is more than half the height, 78.85, so this case covers a radius too big
    // for its shape.
    const Shaped shapes[] = {
        {"plain", std::make_shared<Rect>(301.3, 157.7)},
        {"rounded", std::make_shared<RoundedRect>(301.3, 157.7, 24)},
        {"rounded to a pill", std::make_shared<RoundedRect>(301.3, 157.7, 100)},
        {"plain with a stroke", std::make_shared<Rect>(301.3, 157.7)},
        {"rounded with a stroke", std::make_shared<RoundedRect>(301.3, 157.7, 24)},
    };
    for (const Shaped& c : shapes) {
        c.shape->setFill(GetParam().fill);
        // The label is also the switch: a shape gets its stroke only if its text contains
        // "stroke". At this scale 3.2 units are 6 pixels.
        if (std::string(c.what).find("stroke") != std::string::npos) c.shape->setStroke(3.2, {1, 1, 1, 0.5});
        const Raster a = rasterizeShape(*c.shape, scale, images),
                     b = rasterizeShape(*c.shape, scale, images, RasterRows::PixelByPixel);
        ASSERT_TRUE(a.surface && b.surface);
        // The loops run over the first picture's size and read both, so unequal sizes must stop
        // the test here.
        ASSERT_EQ(a.surface->w, b.surface->w);
        ASSERT_EQ(a.surface->h, b.surface->h);
        int worst = 0;
        for (int y = 0; y < a.surface->h; ++y)
            for (int x = 0; x < a.surface->w; ++x) {
                const auto p = pixelAt(*a.surface, x, y), q = pixelAt(*b.surface, x, y);
                for (int d : {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}) worst = std::max(worst, std::abs(d));
            }
        EXPECT_LE(worst, 1) << c.what << ": largest channel difference";
    }
}

// One instance per kind of fill, as each gets its colours in another way. The hard-edge radial has
// 0.4 for both radii, which leaves no span to blend over: a division by their difference would be
// one by zero.
INSTANTIATE_TEST_SUITE_P(
    Fills, RectRows,
    ::testing::Values(FillCase{"solid", Fill::solid({0.2, 0.4, 0.6, 0.7})},
                      FillCase{"linear", Fill::linear({0.8, 0, 0.2, 1}, {0.15, 0.01, 0.03, 0.5})},
                      FillCase{"radial", Fill::radial({{0.8, 0, 0.2, 1}, {0.15, 0.01, 0.03, 1}, 0.3, 0.8, 0.1, 0.9, 1.4})},
                      FillCase{"radialHardEdge", Fill::radial({{1, 1, 1, 1}, {0, 0, 0, 1}, 0.5, 0.5, 0.4, 0.4})},
                      FillCase{"pattern", Fill::pattern("assets/logo.png", 64, 64, 0.5, 0)},
                      FillCase{"image", Fill::image("assets/logo.png")}),
    [](const ::testing::TestParamInfo<FillCase>& p) { return p.param.name; });

}  // namespace
}  // namespace engine
