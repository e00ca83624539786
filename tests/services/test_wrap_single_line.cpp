#include "services/wrap_single_line.h"

#include "tests/support/headless_app.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* dots = "...";

// Font and size are the same for every call, so the widths of two texts can be compared. Each call
// adds another object to the stage.
std::shared_ptr<engine::Text> oneLine(testsupport::HeadlessApp& app, const std::string& text) {
    return app.stage().scenesLayer().add<engine::Text>(app.runtime().fontLibrary(),
                                                       engine::TextOptions(text, "DejaVuSans.ttf", 40));
}

bool endsWithDots(const std::string& s) { return s.size() >= 3 && s.compare(s.size() - 3, 3, dots) == 0; }

TEST(WrapSingleLine, ShortensWholeCharactersUntilTheTextFits) {
    testsupport::HeadlessApp app;
    // Every letter but the spaces takes two bytes: what is kept must end on a whole letter.
    const std::string title = "èéàòù èéàòù èéàòù";
    const double fullWidth = oneLine(app, title)->width();
    ASSERT_GT(fullWidth, 100);

    // The limits are shares of the measured width, so they hold whatever the font's own measures
    // are.
    for (const double share : {0.95, 0.7, 0.5, 0.33, 0.2}) {
        SCOPED_TRACE(share);
        const double maxWidth = share * fullWidth;
        auto text = oneLine(app, title);
        services::wrapSingleLine(*text, maxWidth);
        const std::string shown = text->text();
        ASSERT_TRUE(endsWithDots(shown)) << shown;
        EXPECT_LE(text->width(), maxWidth) << shown;

        const std::string kept = shown.substr(0, shown.size() - 3);
        // Something must have been dropped, which makes title[kept.size()] below the first byte
        // cut off.
        ASSERT_LT(kept.size(), title.size());
        EXPECT_EQ(title.compare(0, kept.size(), kept), 0) << "a prefix of the title: " << shown;
        // UTF-8 continuation bytes have the form 10xxxxxx, so masked with 0xC0 they give 0x80. The
        // first dropped byte must not be one.
        EXPECT_NE(static_cast<unsigned char>(title[kept.size()]) & 0xC0, 0x80)
            << "cut inside a letter: " << shown;

        // One more letter back would not fit: the loop stops at the first text that does.
        std::size_t end = kept.size() + 1;
        while (end < title.size() && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80) ++end;
        // If "èé" was kept (4 bytes), end goes from 5 to 6, past the second byte of "à", and this
        // is "èéà".
        const std::string longer = title.substr(0, end);
        EXPECT_GT(oneLine(app, longer + dots)->width(), maxWidth) << longer;
    }
}

TEST(WrapSingleLine, LeavesAFittingTextAloneAndEndsWithOnlyDotsWhenNothingFits) {
    testsupport::HeadlessApp app;
    auto fits = oneLine(app, "Città");
    services::wrapSingleLine(*fits, fits->width() + 10);
    EXPECT_EQ(fits->text(), "Città");
    // The limit is inclusive.
    services::wrapSingleLine(*fits, fits->width());
    EXPECT_EQ(fits->text(), "Città") << "exactly as wide as allowed still fits";

    auto none = oneLine(app, "Perché");
    // One unit is narrower than the dots themselves; they stay all the same, so the result may be
    // wider than the limit.
    services::wrapSingleLine(*none, 1);
    EXPECT_EQ(none->text(), dots);
}

// A category read from a store may be any length: the shortening measures a few texts of about
// the room's width, not one per character dropped (10,000 of them took 13 s).
TEST(WrapSingleLine, AHugeTextCostsAFewMeasurementsAndGivesTheLongestFittingStart) {
    testsupport::HeadlessApp app;
    std::string huge;
    while (huge.size() < 10000) huge += "Motivazionali è ";
    auto text = oneLine(app, huge);
    const double room = 300;
    const std::uint64_t before = text->layout().serial;
    services::wrapSingleLine(*text, room);
    // Each new text laid out takes the next serial: a fresh one counts those made meanwhile.
    const std::uint64_t made = oneLine(app, "probe " + huge.substr(0, 40))->layout().serial - before - 1;
    EXPECT_LE(made, 40u);

    const std::string shown = text->text();
    ASSERT_TRUE(endsWithDots(shown)) << shown;
    EXPECT_LE(text->width(), room);
    const std::string kept = shown.substr(0, shown.size() - 3);
    EXPECT_EQ(huge.compare(0, kept.size(), kept), 0);
    std::size_t end = kept.size() + 1;
    while ((static_cast<unsigned char>(huge[end]) & 0xC0) == 0x80) ++end;
    EXPECT_GT(oneLine(app, huge.substr(0, end) + dots)->width(), room) << "one letter more would not fit";
}

}  // namespace
