// "Background n -> its fill" and the thumbnail atlases' frame table.
#include "services/backgrounds.h"
#include "services/thumb_sheets.h"
#include "platform/fake/fake_platform.h"

#include <gtest/gtest.h>

namespace {

// Checks two lookups keyed by a background's number: the fill it is painted with and the frame of
// its thumbnail. Numbers 1 and 134 give photos, 135, 140 and 141 radial gradients and 146 to 152
// linear ones, while numbers outside 1 to 152 give nothing. The thumbnail table covers the 134
// photos; it is read once from the shipped resources and once from text written here, where a bad
// line is reported and the rest still loads.
TEST(BackgroundFill, PhotosGradientsAndTheirRows) {
    EXPECT_EQ(services::backgroundFill(1)->asImage()->path, "assets/img1.jpg");
    EXPECT_EQ(services::backgroundFill(134)->asImage()->path, "assets/img134.jpg");

    // The fill is kept in a local because the pointer taken from it on the next line is used for
    // several checks and must not outlive it.
    const auto f140 = services::backgroundFill(140);
    const auto* r140 = f140->asRadial();
    ASSERT_TRUE(r140);
    EXPECT_EQ(r140->inner, (engine::Color{0.8, 0, 0.2, 1}));
    EXPECT_EQ(r140->outer, (engine::Color{0.149, 0.0078, 0.0313, 1}));
    EXPECT_DOUBLE_EQ(r140->centerY, 0.5);
    EXPECT_DOUBLE_EQ(r140->innerRadius, 0.25);
    EXPECT_DOUBLE_EQ(r140->outerRadius, 0.75);
    const auto f135 = services::backgroundFill(135);
    const auto* r135 = f135->asRadial();
    EXPECT_EQ(r135->inner, (engine::Color{0.9372, 0.5921, 0.0392, 1}));
    EXPECT_DOUBLE_EQ(r135->centerY, 0.1);
    // An item's own rows win; rows that name nothing fall back to the number's.
    EXPECT_DOUBLE_EQ(services::backgroundFill(141, services::GradientRows{6, 1})->asRadial()->centerY, 0.5);
    // 0.1 is what 141 gives by its own number, so the 0.5 just above can only come from the rows
    // passed in.
    EXPECT_DOUBLE_EQ(services::backgroundFill(141, services::GradientRows{7, 9})->asRadial()->centerY, 0.1);

    // The rows run on without a gap: 146 gives 10 and 152 gives 16.
    for (int n = 146; n <= 152; ++n) EXPECT_EQ(services::linearRow(n), n - 145 + 9);
    const auto f146 = services::backgroundFill(146);
    const auto* l146 = f146->asLinear();
    ASSERT_TRUE(l146);
    EXPECT_EQ(l146->top, (engine::Color{1, 0.9215, 0.2313, 1}));
    EXPECT_EQ(l146->bottom, (engine::Color{0.9568, 0.2627, 0.2117, 1}));
    EXPECT_EQ(services::backgroundFill(152)->asLinear()->bottom, (engine::Color{0, 0.9019, 0.4627, 1}));

    for (int n : {0, -1, 153, 1000}) EXPECT_FALSE(services::backgroundFill(n)) << n;
}

TEST(ThumbSheets, TheShippedTableGivesEveryPhotoAFrameInItsSheet) {
    platform::fake::FakePlatform os(platform::deviceProfiles().front(), VELMORA_TEST_RESOURCE_DIR);
    const auto sheets = services::loadThumbSheets(os.files());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(sheets.problems().empty()) << sheets.problems().front();
    EXPECT_EQ(sheets.frameCount(), 134u);
    // The cases sit on the sheet borders. Frames count from 0 within their sheet: photo 59 is
    // frame 58 of the first, 60 starts the second, 95 starts the third, and 134 - 95 gives frame
    // 39.
    const struct {
        int photo;
        const char* image;
        std::size_t frame;
    } cases[] = {{1, "assets/thumbSheet.png", 0}, {59, "assets/thumbSheet.png", 58}, {60, "assets/thumbSheet2.png", 0},
                 {95, "assets/thumbSheet3.png", 0}, {134, "assets/thumbSheet3.png", 39}};
    for (const auto& c : cases) {
        const auto f = sheets.frameOf(c.photo);
        ASSERT_TRUE(f) << c.photo;
        EXPECT_EQ(f->sheet->path(), c.image);
        EXPECT_EQ(f->frame, c.frame);
        EXPECT_EQ(f->sheet->frame(f->frame).w, 150);
    }
    EXPECT_FALSE(sheets.frameOf(0));
    EXPECT_FALSE(sheets.frameOf(135));
}

TEST(ThumbSheets, DamagedLinesAreLeftOutAndSaidSo) {
    // Fields are separated by tabs. The first line is good and ends in a carriage return as well,
    // which must not spoil its last number.
    const auto sheets = services::parseThumbSheets(
        "thumbSheet\t1\t1\t1\t1\t150\t150\r\n"
        "thumbSheet\t2\t2\t1200\t1\t150\t150\n"      // outside the sheet
        "thumbSheet\t3\t3\tx\t1\t150\t150\n"         // no number
        "thumbSheet9\t1\t1\t1\t1\t150\t150\n"        // no such sheet
        "thumbSheet2\t1\t1\t1\t1\t150\t150\n"        // photo of another sheet
        "thumbSheet\t1\t1\t1\t1\t150\t150\n"         // given twice
        "thumbSheet\t4\t4\t-1\t1\t150\t150\n"        // negative
        "thumbSheet\t5\t5\t1\t1\t2147483647\t150\n"  // overflowing size
        "garbage\n\n");
    // Photo 1 keeps its first entry although three later lines name it again, each of them
    // refused.
    EXPECT_TRUE(sheets.frameOf(1));
    // Photo 5 starts at 1 with the largest 32-bit width, so adding the two in an int would
    // overflow instead of showing that the frame leaves the sheet.
    for (int photo : {2, 3, 4, 5}) EXPECT_FALSE(sheets.frameOf(photo)) << photo;
    // Seven damaged frame lines and the garbage make eight; the blank line at the end is not a
    // problem.
    EXPECT_EQ(sheets.problems().size(), 8u);
    platform::fake::FakePlatform noAssets(platform::deviceProfiles().front(), "/nonexistent");
    // A table that cannot be read gives an empty result and one problem, not an exception.
    const auto missing = services::loadThumbSheets(noAssets.files());
    EXPECT_FALSE(missing.frameOf(1));
    EXPECT_EQ(missing.problems().size(), 1u);
}

}  // namespace
