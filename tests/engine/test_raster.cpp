// The rasteriser paints a plain rectangle's inside a row at a time; those pixels must be the ones
// the general per-pixel path gives the same shape (a rounded rectangle with no rounding).
#include "engine/raster.h"

#include "pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

namespace engine {
namespace {

using enginetest::near;
using enginetest::pixelAt;

struct FillCase {
    std::string name;
    Fill fill;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class RectRows : public ::testing::TestWithParam<FillCase> {};

TEST_P(RectRows, MatchTheGeneralPath) {
    ImageLibrary images(VELMORA_TEST_RESOURCE_DIR);
    constexpr double scale = 1.875;  // the phone: not a whole number of pixels per unit
    auto rect = std::make_shared<Rect>(301.3, 157.7);
    auto general = std::make_shared<RoundedRect>(301.3, 157.7, 0);
    rect->setFill(GetParam().fill);
    general->setFill(GetParam().fill);
    const Raster a = rasterizeShape(*rect, scale, images), b = rasterizeShape(*general, scale, images);
    ASSERT_TRUE(a.surface && b.surface);
    ASSERT_EQ(a.surface->w, b.surface->w);
    ASSERT_EQ(a.surface->h, b.surface->h);
    int worst = 0;
    for (int y = 0; y < a.surface->h; ++y)
        for (int x = 0; x < a.surface->w; ++x) {
            const auto p = pixelAt(*a.surface, x, y), q = pixelAt(*b.surface, x, y);
            for (int d : {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}) worst = std::max(worst, std::abs(d));
        }
    EXPECT_LE(worst, 1) << "largest channel difference";
}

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
