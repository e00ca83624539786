// The page controls of the search screen and how page numbers move.
#include "screens_search/search_fixture.h"

namespace velmora::testing {
namespace {

// A missing indicator gives "(none)", since casting a null pointer keeps it null, so a comparison
// fails with readable text instead of a crash.
std::string indicator(SearchFixture& f) {
    auto text = std::static_pointer_cast<engine::Text>(f.named("page indicator"));
    return text ? text->text() : std::string("(none)");
}

// The first query of the list whose number of pages is `pages`.
std::string queryWithPages(SearchFixture& f, int pages, std::initializer_list<const char*> candidates) {
    // Each candidate is counted against the shipped database in the order given, so the test
    // depends on a page count and not on one fixed word.
    for (const char* q : candidates)
        if (services::searchPages(f.countOf(q)) == pages) return q;
    // ADD_FAILURE marks the test as failed but does not leave the function, so a usable string
    // still has to be returned.
    ADD_FAILURE() << "no candidate with " << pages << " pages";
    return *candidates.begin();
}

TEST(SearchPages, TwentyOrFewerMatchesShowNoControls) {
    SearchFixture f;
    f.enterSearch();
    const std::string q = queryWithPages(f, 1, {"amo", "amore", "odiare", "morte"});
    f.searchFor(q);
    EXPECT_EQ(f.state().pages, 1);
    EXPECT_FALSE(f.named("page controls"));
    // Without controls the rows make up the whole height; with two pages, in the next test, the
    // result is taller than its rows.
    EXPECT_DOUBLE_EQ(f.state().resultHeight, f.search().rows()->height());
}

TEST(SearchPages, TwoPagesShowPrevCurrentAndNext) {
    SearchFixture f;
    f.enterSearch();
    const std::string q = queryWithPages(f, 2, {"cuore", "morte", "tempo", "sempre", "mondo", "amore|morte"});
    f.searchFor(q);
    // A full page holds 20 rows, so two pages mean between 21 and 40 matches.
    EXPECT_EQ(f.search().rows()->rows().size(), 20u);
    EXPECT_EQ(indicator(f), "1 di 2");
    EXPECT_TRUE(f.named("prev"));
    EXPECT_TRUE(f.named("current page"));
    EXPECT_TRUE(f.named("next"));
    EXPECT_FALSE(f.named("first"));
    EXPECT_GT(f.state().resultHeight, f.search().rows()->height());
    // The scroll thumb shows at its rest place, then fades.
    EXPECT_DOUBLE_EQ(f.search().thumb()->image()->alpha(), 1);
    EXPECT_DOUBLE_EQ(f.search().thumb()->image()->y(), f.search().thumb()->track().rest);
    f.advance(1400);
    EXPECT_DOUBLE_EQ(f.search().thumb()->image()->alpha(), 0);
}

TEST(SearchPages, NextPrevAndFirstStepThroughThePages) {
    SearchFixture f;
    f.enterSearch();
    const std::string q = "vita";
    const int pages = services::searchPages(f.countOf(q));
    // The "first" button is expected from page 3 on, so a shorter result could not exercise it.
    ASSERT_GE(pages, 3);
    f.searchFor(q);

    // "prev" on page 1 does nothing.
    f.scrollTo("prev");
    f.tapNamed("prev");
    EXPECT_EQ(f.state().page, 1);
    EXPECT_EQ(f.shownIds(), f.pageIds(q, 1));

    // tapNamed() touches the centre of the object's bounds, so the button must be on the screen
    // first. scrollTo() places it 100 below the list's top: with the list at 100, the button at
    // 700 and the offset at -200, its place in the content is 700 + 200 - 100 = 800, and the new
    // offset is -700.
    f.scrollTo("next");
    f.tapNamed("next");
    EXPECT_EQ(f.state().page, 2);
    EXPECT_EQ(f.shownIds(), f.pageIds(q, 2));
    EXPECT_EQ(f.search().list()->contentOffset(), 0) << "a new page starts at the top";
    EXPECT_FALSE(f.named("first")) << "only from page 3 on";

    f.scrollTo("next");
    f.tapNamed("next");
    EXPECT_EQ(f.state().page, 3);
    EXPECT_EQ(indicator(f), "3 di " + std::to_string(pages));
    ASSERT_TRUE(f.named("first"));

    // The current page's button does nothing.
    f.scrollTo("current page");
    f.tapNamed("current page");
    EXPECT_EQ(f.state().page, 3);

    f.scrollTo("first");
    f.tapNamed("first");
    EXPECT_EQ(f.state().page, 1);
    EXPECT_EQ(f.shownIds(), f.pageIds(q, 1));
}

TEST(SearchPages, NextOnTheLastPageDoesNothing) {
    SearchFixture f;
    f.enterSearch();
    const std::string q = "vita";
    const int pages = services::searchPages(f.countOf(q));
    f.searchFor(q);
    // The search leaves page 1 shown, so each pass reaches page p; three pages take two taps.
    for (int p = 2; p <= pages; ++p) {
        f.scrollTo("next");
        f.tapNamed("next");
    }
    ASSERT_EQ(f.state().page, pages);
    const auto last = f.shownIds();
    // The last page holds what the full pages before it leave over: 47 matches make 3 pages, and
    // 47 - 20 * 2 = 7 rows.
    EXPECT_EQ(last.size(), static_cast<std::size_t>(f.countOf(q) - 20 * (pages - 1)));
    f.scrollTo("next");
    f.tapNamed("next");
    EXPECT_EQ(f.state().page, pages);
    EXPECT_EQ(f.shownIds(), last);
}

TEST(SearchPages, ChangedTextWithoutSubmitKeepsThePageNumber) {
    SearchFixture f;
    f.enterSearch();
    f.searchFor("vita");
    f.scrollTo("next");
    f.tapNamed("next");
    ASSERT_EQ(f.state().page, 2);
    // The user edits the field and leaves it without submitting.
    f.replaceText("amo|vita");
    // Ending the editing starts no search, so the list still shows "vita" while the field already
    // holds the new text.
    f.search().endEditing();
    f.scrollTo("next");
    f.tapNamed("next");
    EXPECT_EQ(f.state().query, "amo|vita");
    // Next searches with the new text but steps from the page number it had: 2 becomes 3. This
    // needs "amo|vita" to fill at least three pages.
    EXPECT_EQ(f.state().page, 3);
    EXPECT_EQ(f.shownIds(), f.pageIds("amo|vita", 3));
}

TEST(SearchPages, ANewSubmitStartsAtPageOne) {
    SearchFixture f;
    f.enterSearch();
    f.searchFor("vita");
    f.scrollTo("next");
    f.tapNamed("next");
    ASSERT_EQ(f.state().page, 2);
    f.searchFor("amo|vita");
    EXPECT_EQ(f.state().page, 1);
    EXPECT_EQ(f.shownIds(), f.pageIds("amo|vita", 1));
    // The done button too.
    f.scrollTo("next");
    f.tapNamed("next");
    f.tapNamed("done");
    // Outlasts the 50 ms between the press and the search; before that the old page number could
    // still stand.
    f.advance(60);
    EXPECT_EQ(f.state().page, 1);
}

// A page number kept from a longer result list would show an empty page with no controls to
// leave it: the search takes the last page there is instead.
TEST(SearchPages, APageBeyondTheNewResultsShowsTheLastOne) {
    SearchFixture f;
    f.enterSearch();
    f.searchFor("vita");
    f.scrollTo("next");
    f.tapNamed("next");
    f.scrollTo("next");
    f.tapNamed("next");
    ASSERT_EQ(f.state().page, 3);
    f.replaceText("amo");
    f.search().endEditing();
    f.scrollTo("prev");
    // Prev on page 3 asks for page 2 of the new text, but "amo" has a single page, so page 1 is
    // shown.
    f.tapNamed("prev");
    EXPECT_EQ(f.state().count, f.countOf("amo"));
    EXPECT_EQ(f.state().page, 1);
    EXPECT_EQ(f.shownIds(), f.pageIds("amo", 1));
    EXPECT_FALSE(f.shownIds().empty());
}

TEST(SearchPages, PageButtonHandsAVerticalMoveToTheList) {
    SearchFixture f;
    f.enterSearch();
    f.searchFor("vita");
    f.scrollTo("next");
    const double before = f.search().list()->contentOffset();
    const engine::Point at = f.centreOf("next");
    // The finger starts on the button and moves down 150. The list takes over the touch, so its
    // offset rises and the button does not turn the page.
    f.drag(at, {at.x, at.y + 150});
    EXPECT_EQ(f.state().page, 1);
    EXPECT_GT(f.search().list()->contentOffset(), before);
}

}  // namespace
}  // namespace velmora::testing
