// The background picker cuts its 134 photo thumbnails from three atlases, by the frame rectangles
// of assets/thumbSheets.tsv (sheet, frame, photo, x, y, w, h). The atlases must have their layout
// sizes, every photo must have exactly one frame inside its sheet, and each frame must show its
// photo.
#include "shipped_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using content_test::asRgb;
using content_test::kRoot;
using content_test::loadImage;
using content_test::meanColour;

struct SheetSpec {
    std::string name;
    std::string file;
    int width;
    int height;
    int firstPhoto;
    int lastPhoto;
};

const std::vector<SheetSpec> kSheets = {
    {"thumbSheet", "assets/thumbSheet.png", 1216, 1216, 1, 59},
    {"thumbSheet2", "assets/thumbSheet2.png", 1064, 760, 60, 94},
    {"thumbSheet3", "assets/thumbSheet3.png", 1064, 912, 95, 134},
};

constexpr int kFrame = 150;
constexpr int kPitch = 152;
constexpr int kPhotoCount = 134;

struct FrameRow {
    std::string sheet;
    int frame = 0;
    int photo = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

std::vector<FrameRow> readFrames() {
    std::ifstream in(kRoot / "assets/thumbSheets.tsv");
    std::vector<FrameRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        FrameRow r;
        std::string tail;
        if (!(fields >> r.sheet >> r.frame >> r.photo >> r.x >> r.y >> r.w >> r.h) || (fields >> tail)) {
            ADD_FAILURE() << "malformed line: " << line;
            continue;
        }
        rows.push_back(r);
    }
    return rows;
}

const SheetSpec* sheetNamed(const std::string& name) {
    for (const auto& s : kSheets) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

class ThumbAtlases : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG) & (IMG_INIT_JPG | IMG_INIT_PNG),
                  IMG_INIT_JPG | IMG_INIT_PNG)
            << IMG_GetError();
    }
    static void TearDownTestSuite() { IMG_Quit(); }
};

TEST_F(ThumbAtlases, HaveTheirLayoutSizes) {
    for (const auto& s : kSheets) {
        SCOPED_TRACE(s.file);
        auto img = loadImage(s.file);
        ASSERT_NE(img, nullptr) << IMG_GetError();
        EXPECT_EQ(img->w, s.width);
        EXPECT_EQ(img->h, s.height);
    }
}

TEST_F(ThumbAtlases, OneFramePerPhotoInsideItsSheetInPickerOrder) {
    const auto rows = readFrames();
    ASSERT_FALSE(rows.empty()) << "assets/thumbSheets.tsv is missing or empty";
    std::set<int> photos;
    std::map<std::string, int> lastFrame;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.sheet + " frame " + std::to_string(r.frame));
        const SheetSpec* s = sheetNamed(r.sheet);
        ASSERT_NE(s, nullptr) << "unknown sheet";
        EXPECT_TRUE(photos.insert(r.photo).second) << "photo " << r.photo << " has a second frame";
        // Frame k of a sheet is its k-th photo, and frames come in order.
        EXPECT_EQ(r.frame, ++lastFrame[r.sheet]);
        EXPECT_EQ(r.photo, s->firstPhoto + r.frame - 1);
        EXPECT_EQ(r.w, kFrame);
        EXPECT_EQ(r.h, kFrame);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, s->width);
        EXPECT_LE(r.y + r.h, s->height);
        EXPECT_EQ((r.x - 1) % kPitch, 0) << "x off the 152 pitch";
        EXPECT_EQ((r.y - 1) % kPitch, 0) << "y off the 152 pitch";
    }
    EXPECT_EQ(photos.size(), static_cast<std::size_t>(kPhotoCount));
    if (!photos.empty()) {
        EXPECT_EQ(*photos.begin(), 1);
        EXPECT_EQ(*photos.rbegin(), kPhotoCount);
    }
    for (const auto& s : kSheets) {
        EXPECT_EQ(lastFrame[s.name], s.lastPhoto - s.firstPhoto + 1) << s.name;
    }
}

TEST_F(ThumbAtlases, EachFrameShowsItsPhoto) {
    // A frame holds its photo scaled down, so their average colours agree closely; a frame cut
    // from the wrong place, or an atlas laid out in another order, shows up here.
    std::map<std::string, content_test::Surface> sheets;
    for (const auto& s : kSheets) {
        auto img = loadImage(s.file);
        ASSERT_NE(img, nullptr) << s.file << ": " << IMG_GetError();
        sheets[s.name] = asRgb(img);
        ASSERT_NE(sheets[s.name], nullptr) << SDL_GetError();
    }
    for (const auto& r : readFrames()) {
        SCOPED_TRACE("photo " + std::to_string(r.photo));
        auto it = sheets.find(r.sheet);
        ASSERT_NE(it, sheets.end());
        const SDL_Surface& sheet = *it->second;
        ASSERT_LE(r.x + r.w, sheet.w);
        ASSERT_LE(r.y + r.h, sheet.h);
        auto photo = loadImage("assets/img" + std::to_string(r.photo) + ".jpg");
        ASSERT_NE(photo, nullptr) << IMG_GetError();
        auto rgb = asRgb(photo);
        ASSERT_NE(rgb, nullptr) << SDL_GetError();
        const auto want = meanColour(*rgb, 0, 0, rgb->w, rgb->h);
        const auto got = meanColour(sheet, r.x, r.y, r.w, r.h);
        for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 4.0) << "channel " << c;
    }
}

}  // namespace
