// The quote stays legible over every one of the 152 backgrounds: its colour, at its opacity, is
// measured against the picture where a quote lies, and where that gives less than 3:1 (large
// text) the card's shadow is on, which puts the quote over a backdrop that does. The arrows keep
// 3:1 against their disc over any background, and the picker's thumb against its white sheet.
//
// VELMORA_CONTRAST_TABLE=1 prints the measurements, one background a line.
#include "engine/image_library.h"
#include "engine/raster.h"
#include "screens/showquote/action_icons.h"
#include "screens/showquote/background_picker.h"
#include "screens/showquote/quote_colors.h"
#include "services/backgrounds.h"
#include "style/contrast.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace screens::showquote {
namespace {

using engine::Color;

// Where a quote lies on the card, as shares of its side: the wrap width across, and the band a
// quote and its author fill down the middle.
constexpr double areaLeft = 0.075, areaRight = 0.925, areaTop = 0.15, areaBottom = 0.85;
constexpr int blocks = 48;          // per side of that area; a block is about a letter's stroke
constexpr double worstShare = 0.1;  // the contrast that all but the worst tenth of the area has

// Mean colours of the blocks of the quote's area of a square ARGB8888 picture.
std::vector<Color> quoteArea(const SDL_Surface& picture) {
    std::vector<Color> out;
    const int w = picture.w, h = picture.h;
    const auto* pixels = static_cast<const std::uint8_t*>(picture.pixels);
    for (int by = 0; by < blocks; ++by) {
        for (int bx = 0; bx < blocks; ++bx) {
            const int x0 = static_cast<int>(w * (areaLeft + (areaRight - areaLeft) * bx / blocks));
            const int x1 = static_cast<int>(w * (areaLeft + (areaRight - areaLeft) * (bx + 1) / blocks));
            const int y0 = static_cast<int>(h * (areaTop + (areaBottom - areaTop) * by / blocks));
            const int y1 = static_cast<int>(h * (areaTop + (areaBottom - areaTop) * (by + 1) / blocks));
            double r = 0, g = 0, b = 0;
            int n = 0;
            for (int y = y0; y < std::max(y1, y0 + 1); ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * picture.pitch);
                for (int x = x0; x < std::max(x1, x0 + 1); ++x, ++n) {
                    const std::uint32_t p = row[x];
                    r += (p >> 16) & 0xff;
                    g += (p >> 8) & 0xff;
                    b += p & 0xff;
                }
            }
            out.push_back({r / n / 255, g / n / 255, b / n / 255, 1});
        }
    }
    return out;
}

struct Legibility {
    double bare = 0;        // the quote against the picture
    double shadowed = 0;    // against the picture under the shadow, when the shadow is on
};

// The contrast that all but the worst tenth of the quote's area reaches.
Legibility measure(const std::vector<Color>& area, const QuoteColors& c) {
    std::vector<double> bare, shadowed;
    for (const Color& under : area) {
        bare.push_back(style::contrastRatio(style::over(c.text, c.quoteAlpha, under), under));
        const Color backdrop = style::over(c.shadow, c.shadowAlpha, under);
        shadowed.push_back(style::contrastRatio(style::over(c.text, c.quoteAlpha, backdrop), backdrop));
    }
    const auto at = static_cast<std::size_t>(worstShare * static_cast<double>(area.size()));
    std::nth_element(bare.begin(), bare.begin() + static_cast<std::ptrdiff_t>(at), bare.end());
    std::nth_element(shadowed.begin(), shadowed.begin() + static_cast<std::ptrdiff_t>(at), shadowed.end());
    return {bare[at], shadowed[at]};
}

engine::SurfacePtr backgroundPicture(engine::ImageLibrary& images, int n) {
    if (services::isPhoto(n)) return images.load(services::photoPath(n));
    engine::Rect square(256, 256);
    square.setFill(*services::backgroundFill(n));
    return engine::rasterizeShape(square, 1, images).surface;
}

TEST(QuoteContrast, OverEveryBackgroundTheQuoteReachesThreeToOneAndTheShadowIsOnWhereThePictureAloneFallsShort) {
    engine::ImageLibrary images(VELMORA_TEST_RESOURCE_DIR);
    const bool print = std::getenv("VELMORA_CONTRAST_TABLE") != nullptr;
    for (int n = 1; n <= services::backgroundCount; ++n) {
        SCOPED_TRACE("background " + std::to_string(n));
        const auto picture = backgroundPicture(images, n);
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->format->format, SDL_PIXELFORMAT_ARGB8888);
        const QuoteColors c = quoteColorsFor(n);
        const Legibility l = measure(quoteArea(*picture), c);
        const bool shadow = c.shadowAlpha > 0;
        if (print)
            std::printf("%3d %-6s text %.2f,%.2f,%.2f@%.2f  bare %5.2f  shadow %s %5.2f%s\n", n,
                        services::isPhoto(n) ? "photo" : "grad", c.text.r, c.text.g, c.text.b, c.quoteAlpha, l.bare,
                        shadow ? (c.shadow.r > 0.5 ? "white" : "black") : "none ", shadow ? l.shadowed : l.bare,
                        inContrastShadowTable(n) ? "  (shadow turned on for contrast)" : "");
        if (l.bare < 3) {
            EXPECT_TRUE(shadow) << "the quote reaches only " << l.bare << ":1 without its shadow";
        }
        EXPECT_GE(shadow ? l.shadowed : l.bare, 3);
        // Turned on only where it is needed: the rest keeps the look its tables give it.
        if (inContrastShadowTable(n)) {
            EXPECT_LT(l.bare, 3) << "a shadow turned on for contrast where none is needed";
        }
    }
}

TEST(QuoteContrast, TheArrowsKeepThreeToOneAgainstTheirDiscOverBlackAndOverWhite) {
    for (const Color under : {Color::grey(0), Color::grey(1), Color::rgb255(255, 235, 59)}) {
        const Color disc = style::over(arrowDisc, arrowDisc.a, under);
        const Color arrow = style::over({1, 1, 1, 1}, arrowOpacity, disc);
        EXPECT_GE(style::contrastRatio(arrow, disc), 3) << under.r << "," << under.g << "," << under.b;
    }
}

TEST(QuoteContrast, ThePickersThumbStandsOutFromItsWhiteSheet) {
    const Color white{1, 1, 1, 1};
    EXPECT_GE(style::contrastRatio(style::over(pickerThumbTint, pickerThumbOpacity, white), white), 3);
}

}  // namespace
}  // namespace screens::showquote
