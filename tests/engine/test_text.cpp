/*
 * Checks how Text measures, wraps, falls back and aligns, using real fonts in a headless app. Most
 * tests build a text with makeText(), change it through its setters and read the new size straight
 * back in content units. Alignment is judged from rendered pixels instead, and the font name table
 * is tried on a FontLibrary of its own.
 */
#include "engine/text.h"

#include "pixels.h"
#include "tests/support/headless_app.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace engine {
namespace {

using enginetest::pixelAt;

// The options are taken by value, so a caller can build the same text in two apps from one
// TextOptions.
std::shared_ptr<Text> makeText(testsupport::HeadlessApp& app, TextOptions o) {
    return app.stage().scenesLayer().add<Text>(app.runtime().fontLibrary(), std::move(o));
}

TEST(Text, WrapsAccentedTextIntoWholeLinesWithinTheWidth) {
    testsupport::HeadlessApp app;
    const std::string quote = "Perché la felicità non è una città: è un viaggio, e già così è più bello.";
    auto t = makeText(app, TextOptions(quote, "DejaVuSans.ttf", 24).wrap(200));
    const double line = t->layout().lineHeight;
    ASSERT_GT(line, 20);
    const double lines = t->height() / line;
    EXPECT_GE(lines, 3);
    EXPECT_NEAR(lines, std::round(lines), 0.05) << "the height is a whole number of lines";
    EXPECT_DOUBLE_EQ(t->width(), 200) << "a wrapped text is as wide as its wrap width";
    // width() reports the box, while measuredWidth() reports the lines themselves, which may be
    // narrower. The extra unit allows for rounding to pixels.
    EXPECT_LE(t->measuredWidth(), 200 + 1);

    const double before = t->height();
    t->setWrapWidth(120);
    EXPECT_GT(t->height(), before) << "narrower wrapping, more lines";
    // Zero turns wrapping off, so the box width comes from the single long line again.
    t->setWrapWidth(0);
    EXPECT_NEAR(t->height(), line, 0.5) << "without wrapping it is one line";
    EXPECT_GT(t->width(), 600);
}

TEST(Text, MeasuresInContentUnitsWhateverTheScreen) {
    testsupport::HeadlessApp phone;
    testsupport::HeadlessApp tablet(testsupport::HeadlessOptions().onDevice("tablet"));
    // At 1.875 pixels per unit a size of 30 is 56.25 pixels. Rounded to 56 it stands for about
    // 29.87 units, so the two widths agree closely but not exactly.
    const TextOptions o("Città più belle", "DejaVuSerif.ttf", 30);
    const double a = makeText(phone, o)->width(), b = makeText(tablet, o)->width();
    EXPECT_GT(a, 150);
    EXPECT_NEAR(a, b, 0.03 * a) << "1.875 and 2 device pixels per unit measure the same within rounding";
}

TEST(Text, EmptyAndUnknownFontsStillMeasure) {
    testsupport::HeadlessApp app;
    auto empty = makeText(app, TextOptions("", "DejaVuSans.ttf", 20));
    EXPECT_EQ(empty->width(), 0);
    EXPECT_GT(empty->height(), 15) << "one line high";
    auto missing = makeText(app, TextOptions("àèìòù", "NoSuchFont.ttf", 20));
    EXPECT_GT(missing->width(), 20) << "falls back to the default font";
    auto grows = makeText(app, TextOptions("a", "DejaVuSans.ttf", 20));
    const double w = grows->width();
    grows->setText("aàaàa");
    // Five letters of about equal width come to roughly 5 times w, and doubling the size makes
    // that 10. The bounds of 4 and 8 leave room for rounding.
    EXPECT_GT(grows->width(), 4 * w);
    grows->setSize(40);
    EXPECT_GT(grows->width(), 8 * w);
}

TEST(FontNames, TheNameTableOfAFontFolderMapsNamesToItsOwnFilesOnly) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("velmora-fonts-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path shipped = fs::path(VELMORA_TEST_RESOURCE_DIR) / "assets/fonts/Roboto-Italic.ttf";
    // Copied under another name, so a path inside the folder can be told from the fallback, which
    // is the shipped file itself.
    fs::copy_file(shipped, dir / "Real.ttf", fs::copy_options::overwrite_existing);
    {
        std::ofstream table(dir / "fonts.tsv");
        // The first line ends in \r\n, and its \r must not become part of the file name. A target
        // outside the folder or one that doesn't exist resolves to the fallback, and the line
        // without a tab must not upset the others.
        table << "alias.otf\tReal.ttf\r\nescape.ttf\t../../etc/passwd\nmissing.ttf\tNotThere.ttf\nno tab here\n";
    }
    FontLibrary fonts({dir}, shipped);
    EXPECT_EQ(fonts.resolve("alias.otf"), dir / "Real.ttf");
    EXPECT_EQ(fonts.resolve("Real"), dir / "Real.ttf");
    EXPECT_EQ(fonts.resolve("escape.ttf"), shipped);
    EXPECT_EQ(fonts.resolve("missing.ttf"), shipped);
    fs::remove_all(dir);
}

TEST(Text, AlignsLinesWithinItsBox) {
    testsupport::HeadlessApp app;
    // Left half, middle, right half: where the ink of a short text lands in a 600-unit box.
    const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    double centres[3];
    for (int i = 0; i < 3; ++i) {
        auto t = makeText(app, TextOptions("òò", "DejaVuSans-Bold.ttf", 40).wrap(600).aligned(aligns[i]));
        t->setPosition(384, 512);
        auto pic = app.runtime().renderObject(*t, std::nullopt);
        ASSERT_TRUE(pic);
        // Sums the x of each pixel more than half opaque, which leaves out the faint edges of the
        // glyphs.
        double sum = 0, n = 0;
        for (int y = 0; y < pic->h; ++y)
            for (int x = 0; x < pic->w; ++x)
                if (pixelAt(*pic, x, y).a > 128) {
                    sum += x;
                    ++n;
                }
        ASSERT_GT(n, 0);
        // The mean x as a fraction of the picture's width, so the bounds don't depend on the
        // screen's scale. Ink centred on x = 500 in a picture 1000 wide gives 0.5.
        centres[i] = sum / n / pic->w;
        t->removeSelf();
    }
    EXPECT_LT(centres[0], 0.15);
    EXPECT_NEAR(centres[1], 0.5, 0.02);
    EXPECT_GT(centres[2], 0.85);
}

}  // namespace
}  // namespace engine
