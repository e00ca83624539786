// The card's fitting loop: shrinks by 2 until the block fits 0.9 of the card, the author at half
// the quote's size, and never below the floor.
#include "engine/font_library.h"
#include "services/layout/quote_fit.h"
#include "services/layout/quote_font_preparation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Both Roboto, the library's fallback file, and Sansita, used by the texts, are looked up under
// this directory.
const std::filesystem::path kFonts = std::filesystem::path(VELMORA_TEST_RESOURCE_DIR) / "assets/fonts";
const char* const kLong =
    "Non è il possedere molto, ma il desiderare poco che rende l'uomo veramente ricco; chi sa "
    "accontentarsi di ciò che ha vive sereno e libero, e non teme né la sorte né il tempo che passa.";

// The quote and the author share one font library, so a scale or a prepared font set on it counts
// for both texts. It must stay declared first: members are built in declaration order, and both
// texts take it in the initializer list.
struct Card {
    std::shared_ptr<engine::FontLibrary> fonts =
        std::make_shared<engine::FontLibrary>(std::vector{kFonts}, kFonts / "Roboto-Regular.ttf");
    engine::Text quote;
    engine::Text author;

    // Both texts wrap at 0.85 of the side, 489.6 for a side of 576, and the author starts at half
    // the quote's size, 38.5 for 77.
    Card(const char* text, double side, double size = 77)
        : quote(fonts, engine::TextOptions(text, "Sansita-Italic.ttf", size)
                           .wrap(0.85 * side)
                           .aligned(engine::TextAlign::Center)),
          author(fonts, engine::TextOptions("Seneca", "Sansita-Italic.ttf", size / 2)
                            .wrap(0.85 * side)
                            .aligned(engine::TextAlign::Center)) {
        fonts->setPixelsPerUnit(1.875);
    }
};

TEST(FitQuoteToCard, AShortQuoteKeepsItsSize) {
    Card card("Ecco la frase.", 576);
    const auto fit = services::fitQuoteToCard(card.quote, card.author, true, 576);
    EXPECT_EQ(fit.shrinkSteps, 0);
    EXPECT_EQ(fit.quoteSize, 77);
    EXPECT_EQ(fit.authorSize, 38.5);
}

TEST(FitQuoteToCard, ALongQuoteShrinksByTwoToTheLargestSizeThatFits) {
    Card card(kLong, 576);
    const auto fit = services::fitQuoteToCard(card.quote, card.author, true, 576);
    ASSERT_GT(fit.shrinkSteps, 0);
    // This equality also shows that the floor was not reached: 32 steps from 77 give 13, and the
    // next lands on 12, where the formula would say 11.
    EXPECT_EQ(fit.quoteSize, 77 - 2 * fit.shrinkSteps);
    // The fit is left applied to the texts themselves, not just reported, so their sizes and
    // heights can be read back after the call.
    EXPECT_EQ(card.author.size(), fit.quoteSize / 2);
    EXPECT_LE(fit.blockHeight, 0.9 * 576);
    EXPECT_DOUBLE_EQ(fit.blockHeight,
                     card.quote.height() + 0.7 * card.quote.size() + card.author.height());

    // Going back up one step shows that the loop stopped at the first size that fits. Both sizes
    // are set by hand because quoteBlockHeight measures the texts as they stand, and the earlier
    // check that at least one step was taken makes this a size the loop really tried.
    card.quote.setSize(fit.quoteSize + 2);
    card.author.setSize((fit.quoteSize + 2) / 2);
    EXPECT_GT(services::quoteBlockHeight(card.quote, card.author, true), 0.9 * 576)
        << "one step larger would not have fitted";
}

TEST(FitQuoteToCard, AHiddenOrEmptyAuthorTakesNoRoom) {
    Card shown(kLong, 576), hidden(kLong, 576);
    const auto withAuthor = services::fitQuoteToCard(shown.quote, shown.author, true, 576);
    const auto without = services::fitQuoteToCard(hidden.quote, hidden.author, false, 576);
    // With the flag off, the gap of 0.7 of the quote's size goes as well as the author's own
    // height, though the author still has text.
    EXPECT_DOUBLE_EQ(without.blockHeight, hidden.quote.height());
    // Less height to fit can stop the loop earlier or at the same step, never later.
    EXPECT_GE(without.quoteSize, withAuthor.quoteSize);

    Card empty(kLong, 576);
    empty.author.setText("");
    EXPECT_DOUBLE_EQ(services::quoteBlockHeight(empty.quote, empty.author, true), empty.quote.height());
}

TEST(FitQuoteToCard, StopsAtTheFloorWhenNothingFits) {
    // A side of 60 leaves 54 for the block, too little for this text even at the floor of 12.
    Card card(kLong, 60);
    const auto fit = services::fitQuoteToCard(card.quote, card.author, true, 60);
    EXPECT_EQ(fit.quoteSize, services::kMinQuoteSize);
    EXPECT_EQ(fit.authorSize, services::kMinQuoteSize / 2);
    EXPECT_GT(fit.blockHeight, 0.9 * 60) << "it overflows rather than vanish";

    // From 13 a full step would give 11, so the last step is cut to 1.
    Card odd(kLong, 60, 13);
    EXPECT_EQ(services::fitQuoteToCard(odd.quote, odd.author, true, 60).quoteSize, services::kMinQuoteSize)
        << "the last step lands on the floor, not below it";
    Card below(kLong, 60, 8);
    const auto kept = services::fitQuoteToCard(below.quote, below.author, true, 60);
    EXPECT_EQ(kept.quoteSize, 8) << "a size the gesture set below the floor is not shrunk further";
    EXPECT_EQ(kept.shrinkSteps, 0);
}

TEST(QuoteFitSizes, AreTheSizesTheLoopGoesThroughDownToTheFloor) {
    struct Case {
        double start;
        std::vector<double> sizes;
    };
    // The starting size is the first entry, so the index of an entry is the number of steps taken
    // to reach it: from 21, index 5 is 12.
    const Case cases[] = {{21, {21, 19, 17, 15, 13, 12}}, {18, {18, 16, 14, 12}}, {12, {12}}, {8, {8}}};
    for (const Case& c : cases) EXPECT_EQ(services::quoteFitSizes(c.start), c.sizes) << c.start;

    Card card(kLong, 576);
    const auto fit = services::fitQuoteToCard(card.quote, card.author, true, 576);
    const auto sizes = services::quoteFitSizes(77);
    // Strictly greater, since the list holds the start as well as one entry per step; it also
    // guards the indexing below.
    ASSERT_GT(sizes.size(), static_cast<std::size_t>(fit.shrinkSteps));
    EXPECT_EQ(sizes[static_cast<std::size_t>(fit.shrinkSteps)], fit.quoteSize) << "the loop stops on one of them";
}

TEST(PrepareQuoteFont, AQuoteInAPreparedFontShrinksWithoutLoadingAGlyph) {
    Card card(kLong, 576);
    services::prepareQuoteFont(*card.fonts, "Sansita-Italic.ttf", "Sansita-Italic.ttf", 77);
    // The preparation must be finished before the counter is read, so that its own loads belong to
    // the starting figure and not to the fit.
    card.fonts->finishPreparing();
    const auto loads = card.fonts->glyphLoads();
    const auto fit = services::fitQuoteToCard(card.quote, card.author, true, 576);
    // Several steps are required, otherwise an unchanged counter would say little about the
    // smaller sizes.
    EXPECT_GT(fit.shrinkSteps, 3);
    EXPECT_EQ(card.fonts->glyphLoads(), loads);

    // This card has a font library of its own, so nothing prepared above reaches it; equal results
    // show that preparing changes the loading and not the layout.
    Card unprepared(kLong, 576);
    const auto same = services::fitQuoteToCard(unprepared.quote, unprepared.author, true, 576);
    EXPECT_EQ(same.quoteSize, fit.quoteSize);
    EXPECT_DOUBLE_EQ(same.blockHeight, fit.blockHeight);
}

}  // namespace
