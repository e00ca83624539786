// The card: its colours per background, the fitting of the longest quote on the smallest and the
// largest screen, the text-size gesture's floor and ceiling, the font steps and the author line.
#include "viewer_fixture.h"

#include "screens/showquote/quote_colors.h"
#include "services/layout/quote_fit.h"

#include <filesystem>
#include <set>

namespace velmora::testing {
namespace {

using screens::showquote::QuoteColors;
using screens::showquote::Request;
using screens::showquote::quoteColorsFor;

constexpr int longestQuoteId = 1384;  // 256 characters

struct ColourCase {
    int n;
    engine::Color text;
    double quoteAlpha, authorAlpha;
    engine::Color shadow;
    double shadowAlpha;
};

TEST(QuoteColours, PhotosAndGradientsFollowTheirTables) {
    const engine::Color white{1, 1, 1, 1}, black{0, 0, 0, 1}, nearBlack = engine::Color::grey(0.01);
    const ColourCase cases[] = {
        {1, white, 1, 0.7, black, 0.65},
        {2, nearBlack, 0.87, 0.54, white, 1},
        {4, white, 1, 0.7, black, 0},
        {15, engine::Color::rgb255(0, 47, 41), 1, 0.7, white, 1},
        {16, engine::Color::rgb255(21, 14, 87), 1, 0.54, white, 1},
        {82, engine::Color::rgb255(69, 11, 103), 1, 0.7, white, 1},
        {140, white, 1, 0.7, black, 0},
        {152, white, 1, 0.7, black, 0.65},  // pale green: white stands out only over the dark shadow
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.n);
        const QuoteColors q = quoteColorsFor(c.n);
        EXPECT_EQ(q.text, c.text);
        EXPECT_DOUBLE_EQ(q.quoteAlpha, c.quoteAlpha);
        EXPECT_DOUBLE_EQ(q.authorAlpha, c.authorAlpha);
        EXPECT_DOUBLE_EQ(q.shadowAlpha, c.shadowAlpha);
        // With alpha 0 the shadow is not seen, so the colour in such a row, as for 4 and 140, is
        // not compared.
        if (c.shadowAlpha > 0) {
            EXPECT_EQ(q.shadow, c.shadow);
        }
    }
}

TEST(QuoteColours, TheCardAppliesThemAndHidesTheAuthorWhenItIsOff) {
    ViewerFixture f;
    f.openCategory(3, "Tutte le frasi");
    f.card().applyBackground(2);
    EXPECT_DOUBLE_EQ(f.card().quote().alpha(), 0.87);
    EXPECT_DOUBLE_EQ(f.card().author().alpha(), 0.54);
    EXPECT_DOUBLE_EQ(f.card().shadow().alpha(), 1);
    f.viewer().toggleAuthor();
    EXPECT_DOUBLE_EQ(f.card().author().alpha(), 0);
    f.card().applyBackground(15);
    // Changing the background while the author is off must not bring the line back; myAlpha still
    // takes the new table value, 0.7 for background 15.
    EXPECT_DOUBLE_EQ(f.card().author().alpha(), 0);
    EXPECT_DOUBLE_EQ(f.card().myAlpha(), 0.7);
}

// The parameter is the name of a device profile; a test written with TEST_P runs once for each
// name listed in the suite below.
class Fitting : public ::testing::TestWithParam<const char*> {};

TEST_P(Fitting, TheLongestQuoteFitsNinetyPercentOfTheCardAndStaysCentred) {
    ViewerFixture f(profile(GetParam()));
    services::SceneParams p;
    p.myType = 3;
    p.id = longestQuoteId;
    f.open(app::searchScene, p);
    auto& card = f.card();
    const double side = card.geometry().side;
    const double h = services::quoteBlockHeight(card.quote(), card.author(), true);
    EXPECT_LE(h, 0.9 * side);
    // Strictly below the base size: this shows that the fitting did shrink the text, and that the
    // height check above did not pass by itself.
    EXPECT_LT(card.quote().size(), f.ctx().myModules.baseQuoteSize);
    EXPECT_DOUBLE_EQ(card.author().size(), card.quote().size() / 2);
    EXPECT_DOUBLE_EQ(card.shadow().size(), card.quote().size());
    // Quote top and author bottom equally far from the card's centre; the shadow 2.5 lower.
    const auto qb = card.quote().contentBounds(), ab = card.author().contentBounds();
    EXPECT_NEAR(card.geometry().y - qb.top, ab.bottom - card.geometry().y, 1e-6);
    EXPECT_NEAR(card.shadow().y() - card.quote().y(), 2.5, 1e-9);
    // Within the card, horizontally too.
    EXPECT_GE(qb.left, card.geometry().x - side / 2);
    EXPECT_LE(qb.right, card.geometry().x + side / 2);
}

INSTANTIATE_TEST_SUITE_P(Profiles, Fitting, ::testing::Values("android-phone", "iphone", "tablet"));

// TEST registers this under plain Fitting, while the parameterised tests run as Profiles/Fitting,
// so the shared name does not clash.
TEST(Fitting, AQuoteThatCannotFitStopsAtTheFloor) {
    ViewerFixture f;
    f.openCategory(3, "Tutte le frasi");
    std::string huge;
    // 160 times 19 characters is 3040, about twelve times the longest quote, so the search for a
    // size must end at the floor rather than at a fit.
    for (int i = 0; i < 160; ++i) huge += "parola lunghissima ";
    f.card().present(huge, "Qualcuno", false);
    f.card().acomodaQuote();
    EXPECT_DOUBLE_EQ(f.card().quote().size(), services::kMinQuoteSize);
}

TEST(CardGeometry, TheCardIsCentredBetweenTheBarAndTheBottomOnEachProfile) {
    struct Case {
        const char* device;
        // In scene units. The iphone's card takes 1170 pixels at 2532 / 1024 pixels a unit, about
        // 473.2. For the tablet 1024 - 24 - 85 leaves 915, and two bands of 96 take it to 723.
        double side;
    };
    // The tablet's height limits its card: it leaves bands of an icon and 16 above and below it.
    for (const Case& c : {Case{"android-phone", 576}, Case{"iphone", 1170 / (2532 / 1024.0)},
                          Case{"tablet", 1024 - 24 - 85 - 2 * (64 + 2 * 16)}}) {
        SCOPED_TRACE(c.device);
        ViewerFixture f(profile(c.device));
        f.openCategory(3, "Tutte le frasi");
        const auto& a = f.area();
        const auto& g = f.card().geometry();
        EXPECT_NEAR(g.side, c.side, 1e-6);
        EXPECT_NEAR(g.x, a.centre().x, 1e-9);
        const double top = a.originY + f.viewer().state().bar->statusBarHeight + 85;
        // The space between bar and card equals the space between card and bottom safe area;
        // comparing the two gaps avoids fixing either one to a number per device.
        EXPECT_NEAR(g.top() - top, a.originY + a.actualHeight - a.safeArea.bottom - g.bottom(), 1e-6);
        // The lower icons keep off the bottom edge, and out of the bottom inset.
        for (const char* name : {"save", "background", "random"}) {
            // Both limits are needed: with no inset the margin of 16 is the stricter, with an
            // inset of more than 16 the inset is.
            EXPECT_LE(f.bounds(name).bottom, a.originY + a.actualHeight - 16 + 1e-6) << name;
            EXPECT_LE(f.bounds(name).bottom, a.originY + a.actualHeight - a.safeArea.bottom + 1e-6) << name;
        }
    }
}

TEST(SizeGesture, EachMoveStepsOneUnitDownToTheAuthorFloorAndUpToTheFit) {
    ViewerFixture f;
    f.openCategory(3, "Tutte le frasi");  // a short quote: room to grow
    auto& card = f.card();
    const engine::Point at = f.centreOf("card");
    const double start = card.quote().size();
    f.down(at);
    f.move({at.x, at.y + 40});  // lower: smaller by one, however far
    EXPECT_DOUBLE_EQ(card.quote().size(), start - 1);
    // A move event counts as one step whatever its distance, so 198 more moves are enough to run
    // into the floor. The floor is set on the author's size, and the quote stops along with it.
    for (int i = 2; i < 200; ++i) f.move({at.x, at.y + 40 + i});
    EXPECT_DOUBLE_EQ(card.author().size(), screens::showquote::authorSizeFloor);
    const double floorSize = card.quote().size();
    f.move({at.x, at.y + 400});
    EXPECT_DOUBLE_EQ(card.quote().size(), floorSize);

    for (int i = 0; i < 300; ++i) f.move({at.x, at.y - i});  // level or upward: larger
    // Growth ends at the same 90 percent of the card that the fitting uses, not at a fixed size.
    const double h = services::quoteBlockHeight(card.quote(), card.author(), true);
    EXPECT_LE(h, 0.9 * card.geometry().side);
    const double top = card.quote().size();
    f.move({at.x, at.y - 400});
    EXPECT_NEAR(card.quote().size(), top, 1);
    EXPECT_DOUBLE_EQ(card.author().size(), card.quote().size() / 2);
    f.up({at.x, at.y - 400});
    // A new quote starts at the base size again.
    f.viewer().step(Request::Next);
    EXPECT_DOUBLE_EQ(card.quote().size(), f.ctx().myModules.baseQuoteSize);
}

TEST(Fonts, TheFontStepsWrapAndTheAuthorFollowsTheRule) {
    ViewerFixture f;
    f.openCategory(3, "Tutte le frasi");
    auto& card = f.card();
    EXPECT_EQ(card.font(), "Sansita-Italic.ttf");
    EXPECT_EQ(card.author().font(), "Roboto-Italic.ttf");
    std::vector<std::string> seen;
    for (int i = 0; i < 18; ++i) {
        f.viewer().nextFont();
        seen.push_back(card.font());
        EXPECT_EQ(card.shadow().font(), card.font());
        const bool roboto = card.font() == "MontserratLight.ttf" || card.font() == "Sansita-Italic.ttf";
        EXPECT_EQ(card.author().font(), roboto ? "Roboto-Italic.ttf" : card.font());
    }
    // Eighteen steps make one full round: seen[17] is the font the card opened with, and seen[16]
    // the one just before it.
    EXPECT_EQ(seen[2], "MontserratLight.ttf");
    EXPECT_EQ(seen[16], "Oswald-Medium.ttf");
    EXPECT_EQ(seen[17], "Sansita-Italic.ttf");
}

TEST(Fonts, EachQuoteFontResolvesToItsOwnShippedFileNotTheFallback) {
    ViewerFixture f;
    engine::FontLibrary& fonts = *f.ctx().runtime.fontLibrary();
    // A name that cannot be resolved comes back as the fallback file rather than as an error, so a
    // misspelt table entry shows only by comparing with it.
    const auto fallback = fonts.resolve("no such font.ttf");
    std::set<std::filesystem::path> files;
    for (const char* name : screens::showquote::fontsTable) {
        SCOPED_TRACE(name);
        const auto file = fonts.resolve(name);
        EXPECT_NE(file, fallback);
        EXPECT_EQ(file.parent_path().filename(), "fonts");
        EXPECT_TRUE(std::filesystem::is_regular_file(file));
        files.insert(file);
    }
    EXPECT_EQ(files.size(), screens::showquote::fontsTable.size()) << "two quote fonts share a file";
}

TEST(AuthorLine, HiddenItStaysHiddenThroughAFontStepAndShowsAgainOnTheNextQuote) {
    ViewerFixture f;
    f.openCategory(3, "Tutte le frasi");
    // Without an author text here, hiding the line would prove nothing.
    ASSERT_FALSE(f.card().author().text().empty());
    f.viewer().toggleAuthor();
    EXPECT_FALSE(f.card().addAuthorActive());
    // Alone, the quote is centred on the card.
    EXPECT_NEAR(f.card().quote().y(), f.card().geometry().y, 1e-9);
    // A font step sets the author's font too, so both the flag and the alpha are checked again
    // after it.
    f.viewer().nextFont();
    EXPECT_FALSE(f.card().addAuthorActive());
    EXPECT_DOUBLE_EQ(f.card().author().alpha(), 0);
    // The notice is fully shown 500 ms after the toggle and gone 3000 ms later; its text has to be
    // looked up in between.
    f.advance(500);
    EXPECT_DOUBLE_EQ(f.viewer().state().authorNotice->opacity(), 1);
    EXPECT_TRUE(engine::findVisibleText(f.stage(), "Autore rimosso"));
    f.advance(3000);
    EXPECT_DOUBLE_EQ(f.viewer().state().authorNotice->opacity(), 0);

    f.viewer().step(Request::Next);
    EXPECT_TRUE(f.card().addAuthorActive());
    EXPECT_GT(f.card().author().alpha(), 0);
}

TEST(AuthorLine, AQuoteWithoutAuthorShowsNoLine) {
    ViewerFixture f;
    services::SceneParams p;
    p.myType = 3;
    // The data marks a missing author with a dash; the card must turn that into an empty text and
    // centre the quote as if it were alone.
    p.id = 17;  // author "-"
    f.open(app::searchScene, p);
    EXPECT_EQ(f.card().author().text(), "");
    EXPECT_NEAR(f.card().quote().y(), f.card().geometry().y, 1e-9);
}

TEST(Backgrounds, TheFirstRunOpensOnGradient140AndLaterRunsOnOneOfTheListedPhotos) {
    {
        ViewerFixture f;
        f.openCategory(3, "Tutte le frasi");
        EXPECT_EQ(f.card().nameIndImg(), 140);
    }
    const std::set<int> listed = {1, 4, 5, 10, 25, 42, 43, 45, 47, 51, 55, 64, 65, 67, 68, 76, 82, 83, 84, 85, 86};
    ViewerFixture f;
    // The run count must be set before the scene opens, since the background is picked on opening.
    // Any listed photo will do, so the check is for membership.
    f.ctx().vars().set(app::varCantidadVecesAbierta, std::int64_t{3});
    f.openCategory(3, "Tutte le frasi");
    EXPECT_TRUE(listed.count(f.card().nameIndImg())) << f.card().nameIndImg();
}

TEST(FirstRunHint, ShowsOnlyOnTheFirstRunAndOnlyOnce) {
    ViewerFixture f;
    f.openCategory(3, "Tutte le frasi");
    auto hint = f.named("firstRunHint");
    ASSERT_TRUE(hint);
    EXPECT_DOUBLE_EQ(hint->alpha(), 0);
    f.advance(1600);
    EXPECT_DOUBLE_EQ(hint->alpha(), 1);
    EXPECT_NEAR(hint->y(), f.area().centre().y, 1e-9);
    f.advance(4600);
    EXPECT_DOUBLE_EQ(hint->alpha(), 0);
    EXPECT_FALSE(hint->isVisible());
}

// While its words show, the box under them is opaque: the quote never shows through the words
// (the box alone is see-through, for a quarter of a second at either end).
TEST(FirstRunHint, TheBoxIsOpaqueWhileItsWordsShow) {
    ViewerFixture f;
    f.openCategory(3, "Tutte le frasi");
    auto box = f.named("firstRunHint");
    auto words = f.named("firstRunHint text");
    ASSERT_TRUE(box && words);
    bool shown = false;
    // Sampling every 50 ms over 6200 ms gives 124 readings, the first before any time has passed.
    // The shown flag keeps the test from passing when the words do not appear at all.
    for (int ms = 0; ms < 6200; ms += 50) {
        const double a = words->alpha();
        if (a > 0) {
            EXPECT_DOUBLE_EQ(box->alpha(), 1) << "at " << ms << " ms, words at " << a;
        }
        shown = shown || a == 1;
        f.advance(50);
    }
    EXPECT_TRUE(shown);
    EXPECT_DOUBLE_EQ(words->alpha(), 0);
    EXPECT_DOUBLE_EQ(box->alpha(), 0);
}

TEST(FirstRunHint, OpeningThePickerTakesItAway) {
    ViewerFixture f;
    f.openCategory(3, "Tutte le frasi");
    f.advance(1600);
    auto hint = f.named("firstRunHint");
    ASSERT_TRUE(hint && f.visible("firstRunHint"));
    f.tap(f.centreOf("background"));
    f.advance(40);
    ASSERT_TRUE(f.viewer().state().picker->isOpen());
    // Only 1640 ms have passed and the hint was still up at 1600, so it is the opened picker that
    // removed it, not the end of its own run.
    EXPECT_FALSE(f.visible("firstRunHint"));
    f.viewer().onBackListener();
    // This brings the time to 2640 ms, well short of the 6200 ms by which the hint ends by itself,
    // so a hint that was merely covered by the picker could show again here.
    f.advance(1000);
    EXPECT_FALSE(f.visible("firstRunHint")) << "it does not come back";
}

}  // namespace
}  // namespace velmora::testing
