// The viewer draws photo n from "assets/img" n ".jpg", for n from 1 to 134, scaled to its square
// card: every one must be there, decode, and be a square of at least 1024 pixels.
#include "shipped_image.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using content_test::kRoot;
using content_test::loadImage;

constexpr int kPhotoCount = 134;
constexpr int kMinSide = 1024;

std::string photoPath(int n) { return "assets/img" + std::to_string(n) + ".jpg"; }

class ShippedBackgrounds : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_NE(IMG_Init(IMG_INIT_JPG) & IMG_INIT_JPG, 0) << IMG_GetError(); }
    static void TearDownTestSuite() { IMG_Quit(); }
};

TEST_F(ShippedBackgrounds, EveryPhotoIsASquareJpegOfAtLeast1024) {
    for (int n = 1; n <= kPhotoCount; ++n) {
        SCOPED_TRACE(photoPath(n));
        SDL_RWops* rw = SDL_RWFromFile((kRoot / photoPath(n)).string().c_str(), "rb");
        ASSERT_NE(rw, nullptr) << SDL_GetError();
        const bool jpeg = IMG_isJPG(rw) != 0;
        SDL_RWclose(rw);
        EXPECT_TRUE(jpeg) << "not a JPEG file";

        auto img = loadImage(photoPath(n));
        ASSERT_NE(img, nullptr) << IMG_GetError();
        EXPECT_GE(img->w, kMinSide);
        EXPECT_EQ(img->w, img->h) << "the card is square; a photo of another shape would be distorted";
    }
}

TEST_F(ShippedBackgrounds, NoPhotoBeyondTheLastNumber) {
    // The viewer and the picker know 134 photos; a stray 135th would be dead weight, and its
    // presence usually means the numbering slipped.
    EXPECT_FALSE(std::filesystem::exists(kRoot / photoPath(kPhotoCount + 1)));
    EXPECT_FALSE(std::filesystem::exists(kRoot / photoPath(0)));
}

}  // namespace
