// Every icon and piece of artwork the app loads must exist, decode with an alpha channel, be
// drawn at twice its layout size, and (for those that screens tint) be white, since a tint can
// only darken what is there.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kRoot(VELMORA_TEST_RESOURCE_DIR);

// Sizes are in layout units and the file must have twice as many pixels each way: thumb2.png,
// listed as 50 by 168, has to be 100 by 336.
struct ImageCase {
    std::string path;  // relative to the resource root
    int layoutWidth;
    int layoutHeight;
    bool white;  // white wherever it is not transparent
};

constexpr int kAppBar = 38;
constexpr int kRow = 48;
constexpr int kAction = 64;

// Icons are square and are all held to the white rule; artwork that keeps its own colours belongs
// in the second list of allImages, where the flag is set per file.
std::vector<ImageCase> icon(std::initializer_list<const char*> names, int size) {
    std::vector<ImageCase> out;
    for (const char* n : names) out.push_back({std::string("assets/icon-font/") + n + ".png", size, size, true});
    return out;
}

std::vector<ImageCase> allImages() {
    std::vector<ImageCase> all;
    for (auto group : {
             icon({"arrow_back", "more_vert", "palette", "notification", "done", "closeImgSelect", "close"},
                  kAppBar),
             icon({"search", "star", "description", "visibility", "edit", "check_box",
                   "check_box_outline_blank", "radio_button_checked", "radio_button_unchecked"},
                  kRow),
             icon({"share-big", "star_outlined-big", "star-big", "save-big", "img-select-big",
                   "short_text-big", "font-big", "content_copy-big", "shuffle-big", "navigate_before-big",
                   "navigate_next-big", "firstItem"},
                  kAction),
         }) {
        all.insert(all.end(), group.begin(), group.end());
    }
    all.insert(all.end(), {
                              {"assets/logo.png", 64, 64, true},
                              {"assets/logob.png", 200, 200, false},
                              {"assets/loading.png", 100, 100, true},
                              {"assets/orientationImg.png", 200, 200, true},
                              {"assets/thumb2.png", 50, 168, true},
                              {"assets/check.png", 64, 64, false},
                              {"assets/close.png", 48, 48, false},
                              {"assets/prevImg.png", 150, 150, true},
                              {"assets/nextImg.png", 150, 150, true},
                          });
    return all;
}

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of ImageCase;
// without it a failing case would be printed as raw bytes.
void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.path; }

// Lets a surface be released even when a failed ASSERT leaves the test body early.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class ShippedImage : public testing::TestWithParam<ImageCase> {
protected:
    // IMG_Init returns the set of formats that are ready, not an error code, hence the mask before
    // the comparison.
    static void SetUpTestSuite() { ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0) << IMG_GetError(); }
    static void TearDownTestSuite() { IMG_Quit(); }
};

TEST_P(ShippedImage, DecodesWithAlphaAtTwiceLayoutSize) {
    const ImageCase& c = GetParam();
    const auto path = kRoot / c.path;
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path << " is missing";

    Surface loaded(IMG_Load(path.c_str()));
    ASSERT_NE(loaded, nullptr) << path << ": " << IMG_GetError();
    // Has to look at the surface as loaded: the RGBA32 copy made below has an alpha channel
    // whatever the file had.
    EXPECT_NE(loaded->format->Amask, 0U) << path << " has no alpha channel";
    EXPECT_EQ(loaded->w, 2 * c.layoutWidth) << path;
    EXPECT_EQ(loaded->h, 2 * c.layoutHeight) << path;

    // RGBA32 puts the bytes in memory as R, G, B, A on either byte order, which the px[0] to px[3]
    // reads below rely on.
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_NE(rgba, nullptr) << SDL_GetError();
    int opaque = 0;
    int transparent = 0;
    int offWhite = 0;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, since SDL may pad a row beyond 4 * w bytes.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* px = row + 4 * x;
            if (px[3] == 0) {
                ++transparent;
                continue;
            }
            // The counts do not cover every pixel. One with alpha 100 and grey 200 is neither
            // opaque nor transparent but is off-white; one with alpha 40 is counted nowhere.
            if (px[3] >= 128) ++opaque;
            // Edge pixels carry little weight; judge colour where the shape is substantial.
            if (px[3] >= 64 && (px[0] < 235 || px[1] < 235 || px[2] < 235)) ++offWhite;
        }
    }
    EXPECT_GT(opaque, 0) << path << " draws nothing";
    EXPECT_GT(transparent, 0) << path << " has no transparent surround";
    if (c.white) {
        EXPECT_EQ(offWhite, 0) << path << " is not white, so a tint cannot colour it";
    }
}

// Drops the leading folder and replaces what gtest does not allow in a name:
// "assets/icon-font/close.png" gives "icon_font_close_png", which stays apart from "close_png" for
// "assets/close.png".
std::string caseName(const testing::TestParamInfo<ImageCase>& info) {
    std::string out;
    const std::string& p = info.param.path;
    for (const char ch : p.substr(p.find('/') + 1)) out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return out;
}

INSTANTIATE_TEST_SUITE_P(AppImages, ShippedImage, testing::ValuesIn(allImages()), caseName);

}  // namespace
