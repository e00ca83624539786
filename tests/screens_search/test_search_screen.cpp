// The search screen: its first visit, the field's events, the no-results state, pressing a
// result, the back key, system events, a visit to the viewer and the statement that fails.
#include "screens_search/search_fixture.h"

#include "engine/widgets/text_field.h"
#include "screens/search/hint_panel.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace velmora::testing {
namespace {

// Exercises the search screen on the installed quote database, checking its state, its visible
// objects and the scenes it opens. Expected counts and ids come from the same search services, so
// the tests hold no figures about the data. Text goes from the field to the remembered query, then
// through a count and a page read into the rows, and a pressed row leads on to the viewer. Several
// of these steps are delayed, so tests check just before and just after each delay. The failure
// tests alter the database file between searches.
TEST(SearchFirstVisit, ShowsTheHintsAnEmptyFieldAndTheSearchIcon) {
    SearchFixture f;
    f.enterSearch();
    EXPECT_TRUE(f.state().hintMode);
    EXPECT_TRUE(f.visible("hint panel"));
    EXPECT_FALSE(f.visible("no results"));
    ASSERT_TRUE(f.search().field());
    EXPECT_TRUE(f.search().field()->isShown());
    EXPECT_EQ(f.search().field()->text(), "");
    EXPECT_EQ(f.search().field()->placeholder(), "Ricerca");
    EXPECT_TRUE(f.visible("search icon"));
    EXPECT_TRUE(engine::findVisibleText(f.stage(), "INDIZI PER LA RICERCA"));
    EXPECT_EQ(f.dump("rows"), "");
    // A dash stands for no selection, while an empty row list is dumped as an empty string.
    EXPECT_EQ(f.dump("selected"), "-");
}

TEST(SearchFirstVisit, HintsWrapByTheRuleOrByTheTextEngineOnNarrowScreens) {
    for (const char* device : {"android-phone", "tablet"}) {
        SearchFixture f(profile(device));
        f.enterSearch();
        auto first = std::static_pointer_cast<engine::Text>(f.named("hint plain"));
        ASSERT_TRUE(first) << device;
        const double room = f.area().actualWidth - screens::search::hintMargin;
        EXPECT_LE(first->width(), room + 1e-9) << device;
        // Two layouts are accepted. A positive wrap width means the text engine breaks the lines
        // and the wording is untouched; otherwise the line breaks must have been put into the text
        // itself.
        if (first->wrapWidth() > 0) {
            EXPECT_EQ(first->text(), screens::search::hintPlain) << device;
        } else {
            EXPECT_NE(first->text().find('\n'), std::string::npos) << device;
        }
        // The other two hints are as wide as the first.
        for (const char* name : {"hint exact", "hint or"})
            EXPECT_DOUBLE_EQ(f.named(name)->width(), first->width()) << device << " " << name;
    }
}

TEST(SearchField, FocusHidesTheIconAndTypingIsRememberedTenMsLater) {
    SearchFixture f;
    f.enterSearch();
    f.tapNamed("field");
    EXPECT_TRUE(f.state().editing);
    EXPECT_FALSE(f.visible("search icon"));
    f.type("amo");
    // The field already holds the letters, but the screen copies them only after 10 ms.
    EXPECT_EQ(f.state().query, "");
    f.advance(20);
    EXPECT_EQ(f.state().query, "amo");
    EXPECT_EQ(f.state().count, 0) << "typing alone searches nothing";
}

TEST(SearchField, SubmitEndsEditingAndSearches50msLater) {
    SearchFixture f;
    f.enterSearch();
    // The padding shows that the text is trimmed: the count and ids expected below are those for
    // the bare word.
    f.replaceText("  amo  ");
    f.submit();
    EXPECT_FALSE(f.state().editing);
    EXPECT_FALSE(f.runtime().hasTextInputTarget()) << "the keyboard closes";
    // Steps of 30 and 30 ms bracket the 50 ms delay: no count at 30, the full count at 60.
    f.advance(30);
    EXPECT_EQ(f.state().count, 0);
    f.advance(30);
    EXPECT_EQ(f.state().count, f.countOf("amo"));
    EXPECT_EQ(f.state().query, "amo") << "the trimmed text is remembered";
    EXPECT_FALSE(f.state().hintMode);
    EXPECT_FALSE(f.visible("hint panel"));
    EXPECT_EQ(f.shownIds(), f.pageIds("amo", 1));
    EXPECT_FALSE(f.named("search background")->isVisible()) << "hidden while results are listed";
}

TEST(SearchField, DoneButtonSearchesLikeSubmit) {
    SearchFixture f;
    f.enterSearch();
    f.replaceText("vita");
    f.tapNamed("done");
    EXPECT_FALSE(f.state().editing);
    f.advance(60);
    EXPECT_EQ(f.state().count, f.countOf("vita"));
}

TEST(SearchField, BlankSubmitShowsNoResultsAndRunsNoStatement) {
    SearchFixture f;
    f.enterSearch();
    // The connection opens on demand. Closing it here turns its state into a witness: any
    // statement run by the search would leave it open.
    f.ctx().myModules.database.close();
    f.searchFor(" \t ");
    EXPECT_FALSE(f.ctx().myModules.database.isOpen()) << "a statement would have opened the connection";
    EXPECT_TRUE(f.visible("no results"));
    EXPECT_TRUE(engine::findVisibleText(f.stage(), "(>_<)"));
    EXPECT_TRUE(engine::findVisibleText(f.stage(), "- Senza risultati -"));
    EXPECT_FALSE(f.visible("hint panel"));
    // Whitespace trims to nothing and is remembered as an empty query, which is why the search
    // icon is back as well.
    EXPECT_EQ(f.state().query, "");
    EXPECT_TRUE(f.visible("search icon"));
    EXPECT_TRUE(f.named("search background")->isVisible());
}

TEST(SearchField, NoMatchShowsTheMessageAndFocusBringsTheHintsBack) {
    SearchFixture f;
    f.enterSearch();
    f.searchFor("zzzqqq");
    EXPECT_EQ(f.state().count, 0);
    EXPECT_TRUE(f.visible("no results"));
    EXPECT_FALSE(f.visible("hint panel"));
    // Focusing after a failed search starts over, with the message giving way to the hints. The
    // next test shows that a list of results is left alone.
    f.tapNamed("field");
    EXPECT_FALSE(f.visible("no results"));
    EXPECT_TRUE(f.visible("hint panel"));
    EXPECT_TRUE(f.state().hintMode);
}

TEST(SearchField, FocusWithResultsKeepsThem) {
    SearchFixture f;
    f.enterSearch();
    f.searchFor("vita");
    // Copied before the focus, so the comparison is with the earlier rows and not with the list
    // itself.
    const auto shown = f.shownIds();
    f.tapNamed("field");
    EXPECT_FALSE(f.state().hintMode);
    EXPECT_EQ(f.shownIds(), shown);
}

TEST(SearchField, IconReturnsWhenFocusLeavesAnEmptyField) {
    SearchFixture f;
    f.enterSearch();
    f.tapNamed("field");
    f.tapNamed("done");
    EXPECT_FALSE(f.visible("search icon")) << "10 ms after the focus left";
    // Passes the 10 ms after which the icon returns, but stays short of the 50 ms after which the
    // blank search would run.
    f.advance(20);
    EXPECT_TRUE(f.visible("search icon"));
    // With text in it the icon stays hidden.
    f.replaceText("vita");
    f.tapNamed("done");
    f.advance(60);
    EXPECT_FALSE(f.visible("search icon"));
}

TEST(SearchResults, PressWhileEditingOnlyClosesTheKeyboard) {
    SearchFixture f;
    f.enterSearch();
    f.searchFor("vita");
    f.tapNamed("field");
    // With the keyboard open, the first press on a row is spent on closing it. The 100 ms wait
    // below exceeds the opening delay, so it also rules out a late opening.
    f.tapNamed("row 2");
    EXPECT_FALSE(f.state().editing);
    EXPECT_FALSE(f.runtime().hasTextInputTarget());
    EXPECT_EQ(f.dump("selected"), "-");
    f.advance(100);
    EXPECT_TRUE(f.arrivals.empty());

    f.tapNamed("row 2");
    // Row names count from one and the id list from zero, so "row 2" is index 1.
    const std::int64_t id = f.shownIds()[1];
    EXPECT_EQ(f.dump("selected"), std::to_string(id));
    EXPECT_TRUE(f.search().rows()->rows()[1].selected);
    EXPECT_FALSE(f.search().rows()->rows()[0].selected);
    f.advance(40);
    EXPECT_TRUE(f.arrivals.empty()) << "opens 60 ms later";
    // 40 and 30 ms make 70, just past the 60 ms delay. The fade then has to run out before the
    // arrival is read.
    f.advance(30);
    f.flushTransition();
    ASSERT_EQ(f.arrivals.size(), 1u);
    EXPECT_EQ(f.arrivals[0].scene, app::viewerScene);
    ASSERT_TRUE(f.arrivals[0].params);
    // Filled in by position, so changing the order of the struct's fields changes what is compared
    // here.
    const services::SceneParams expected{id, 3, std::string("Velmora"), std::string("search"), std::nullopt};
    EXPECT_EQ(*f.arrivals[0].params, expected);
}

TEST(SearchResults, SelectedRowTakesTheAccentColour) {
    SearchFixture f;
    f.enterSearch();
    f.searchFor("vita");
    f.tapNamed("row 1");
    const auto& rows = f.search().rows()->rows();
    // The accessor returns null for any other kind of fill, so both pointers are asserted before
    // their colours are read.
    const auto* top = rows[0].background->fill().asLinear();
    const auto* other = rows[1].background->fill().asLinear();
    ASSERT_TRUE(top && other);
    EXPECT_EQ(top->top, style::Colors::accent(2));
    EXPECT_EQ(other->top, style::Colors::theme(2).first);
    EXPECT_EQ(other->bottom, style::Colors::theme(2).second);
}

TEST(SearchResults, AFingerThatScrollsFromARowOpensNothing) {
    SearchFixture f;
    f.enterSearch();
    f.searchFor("vita");
    const engine::Point from = f.centreOf("row 3");
    f.drag(from, {from.x, from.y - 200});
    // Well past the 60 ms opening delay, so a press that had survived the scroll would have opened
    // the viewer by now.
    f.advance(200);
    EXPECT_TRUE(f.arrivals.empty());
    EXPECT_EQ(f.dump("selected"), "-");
    EXPECT_LT(f.search().list()->contentOffset(), 0);
}

TEST(SearchResults, ScrollingTheListEndsEditing) {
    SearchFixture f;
    f.enterSearch();
    f.searchFor("vita");
    f.tapNamed("field");
    const engine::Point from = f.centreOf("row 3");
    f.drag(from, {from.x, from.y - 200});
    // The drag alone must end the editing, with no time advanced afterwards.
    EXPECT_FALSE(f.state().editing);
    EXPECT_FALSE(f.runtime().hasTextInputTarget());
}

TEST(SearchResults, LongPhraseIsShownWholeOnEveryProfile) {
    for (const char* device : {"android-phone", "iphone", "tablet"}) {
        SearchFixture f(profile(device));
        f.enterSearch();
        // Specific enough to match a single quote, which the size check confirms, so the first row
        // is certain to be the long phrase.
        f.searchFor("La mente non ha bisogno");
        ASSERT_EQ(f.search().rows()->rows().size(), 1u) << device;
        const auto& row = f.search().rows()->rows()[0];
        const double w = f.area().actualWidth;
        EXPECT_LE(row.phrase->width(), w - 2 * style::Fonts::horizPadd + 1e-9) << device;
        // Nothing is cut: the shown text, spaces aside, is the whole phrase.
        auto squeeze = [](std::string s) {
            std::erase_if(s, [](char c) { return c == ' ' || c == '\n'; });
            return s;
        };
        const auto quote = f.ctx().myModules.database.quoteById(row.id);
        ASSERT_TRUE(quote);
        EXPECT_EQ(squeeze(row.phrase->text()), squeeze(quote->phrase)) << device;
        EXPECT_GE(row.background->height(), row.phrase->height() + row.author->height()) << device;
        // The author's size is derived from the body size: a body size of 20 would give 18.
        EXPECT_EQ(row.author->size(), style::Fonts::fontSizeBody1 / 2 + 8);
    }
}

// Centred phrases of a single long line once ran to within a few units of the eye.
TEST(SearchResults, TextsKeepAClearGapFromTheEyeOnEveryProfile) {
    for (const char* device : {"android-phone", "iphone", "tablet"}) {
        SCOPED_TRACE(device);
        SearchFixture f(profile(device));
        f.enterSearch();
        // The queries run one after another on the same screen, so rows that replace earlier ones
        // are measured too.
        for (const char* query : {"amo", "vita", "La mente non ha bisogno"}) {
            SCOPED_TRACE(query);
            f.searchFor(query);
            ASSERT_FALSE(f.search().rows()->rows().empty());
            for (const auto& row : f.search().rows()->rows()) {
                std::shared_ptr<engine::DisplayObject> eye;
                // The row keeps no direct handle on its eye that is used here, so it is found by
                // name among the group's children. The assertion stops the test if the name is
                // absent.
                for (const auto& child : row.group->children())
                    if (child->name() == "row eye") eye = child;
                ASSERT_TRUE(eye);
                const double eyeLeft = eye->contentBounds().left;
                // The gap is measured between edges, right of the text to left of the eye, because
                // centring moves a phrase's right edge with its length.
                EXPECT_LE(row.phrase->contentBounds().right, eyeLeft - screens::search::eyeGap + 1e-6) << row.id;
                if (row.author) {
                    EXPECT_LE(row.author->contentBounds().right, eyeLeft - screens::search::eyeGap + 1e-6) << row.id;
                }
            }
        }
    }
}

TEST(SearchResults, QuoteWithoutAuthorShowsNoAuthorLine) {
    SearchFixture f;
    f.enterSearch();
    f.searchFor("vita");
    bool sawNone = false;
    for (const auto& row : f.search().rows()->rows()) {
        const auto quote = f.ctx().myModules.database.quoteById(row.id);
        ASSERT_TRUE(quote);
        // Comparing the two truth values checks both directions: no author line without an author,
        // and no missing line when there is one.
        EXPECT_EQ(row.author == nullptr, !quote->hasAuthor()) << row.id;
        // Without this flag the loop could pass on a result list in which each quote has an
        // author.
        sawNone = sawNone || !quote->hasAuthor();
    }
    EXPECT_TRUE(sawNone) << "the query should list a quote without an author";
}

TEST(SearchBack, BackKeyWhileEditingClosesTheKeyboardThenGoesHome) {
    SearchFixture f;
    f.enterSearch();
    f.tapNamed("field");
    // Calls the listener directly, because the fixture's back() also waits 210 ms and would hide
    // the state in between. Here 150 and 60 ms fall on either side of the 200 ms delay.
    f.search().onBackListener();
    f.advance(150);
    EXPECT_TRUE(f.state().editing) << "the back key acts 200 ms later";
    f.advance(60);
    EXPECT_FALSE(f.state().editing);
    EXPECT_EQ(f.runtime().scenes().currentName(), app::searchScene);
    // The keyboard is closed by now, so the same key leaves the screen this time.
    f.back();
    f.flushTransition();
    EXPECT_EQ(f.runtime().scenes().currentName(), app::homeScene);
    ASSERT_EQ(f.arrivals.size(), 1u);
    EXPECT_FALSE(f.arrivals[0].params) << "no parameters going home";
}

TEST(SearchBack, BackArrowGoesHome) {
    SearchFixture f;
    f.enterSearch();
    f.tapNamed("back");
    f.flushTransition();
    EXPECT_EQ(f.runtime().scenes().currentName(), app::homeScene);
}

TEST(SearchSystem, SuspendAndResumeCloseTheKeyboard) {
    for (auto type : {engine::SystemEventType::ApplicationSuspend, engine::SystemEventType::ApplicationResume}) {
        SearchFixture f;
        f.enterSearch();
        f.tapNamed("field");
        // Makes sure a keyboard is open to begin with, or the closing checked below would prove
        // nothing.
        ASSERT_TRUE(f.runtime().hasTextInputTarget());
        f.search().onSystemEvent({type, {}});
        EXPECT_FALSE(f.state().editing);
        EXPECT_FALSE(f.runtime().hasTextInputTarget());
    }
}

TEST(SearchVisit, ResultsPageSelectionAndQuerySurviveTheViewer) {
    SearchFixture f;
    f.enterSearch();
    f.searchFor("vita");
    // The button belongs to the scrolling list, so it is brought on screen before tapNamed looks
    // for something visible.
    f.scrollTo("next");
    f.tapNamed("next");
    ASSERT_EQ(f.state().page, 2);
    const auto shown = f.shownIds();
    f.tapNamed("row 4");
    f.advance(70);
    f.flushTransition();
    ASSERT_EQ(f.runtime().scenes().currentName(), app::viewerScene);
    // The field is destroyed and built again on each visit, so its text must be refilled from the
    // remembered query. The list and its state stay behind.
    EXPECT_FALSE(f.search().field()) << "the bar and field go when the screen hides";
    f.goTo(app::searchScene);
    EXPECT_EQ(f.state().page, 2);
    EXPECT_EQ(f.shownIds(), shown);
    // The pressed row was number 4, index 3, of the second page.
    EXPECT_EQ(f.dump("selected"), std::to_string(shown[3]));
    ASSERT_TRUE(f.search().field());
    EXPECT_EQ(f.search().field()->text(), "vita");
    EXPECT_TRUE(f.search().field()->isShown());
    EXPECT_FALSE(f.visible("search icon")) << "refilled with a query";
    EXPECT_FALSE(f.named("search background")->isVisible());
}

TEST(SearchVisit, NoResultsTurnBackIntoHintsAfterLeaving) {
    SearchFixture f;
    f.enterSearch();
    f.searchFor("zzzqqq");
    ASSERT_TRUE(f.visible("no results"));
    f.tapNamed("back");
    f.flushTransition();
    // The change from message to hints is checked only on return, after a full departure.
    f.goTo(app::searchScene);
    EXPECT_TRUE(f.state().hintMode);
    EXPECT_TRUE(f.visible("hint panel"));
    EXPECT_FALSE(f.visible("no results"));
}

TEST(SearchVisit, RecolouringFollowsTheTheme) {
    SearchFixture f;
    f.enterSearch();
    f.searchFor("vita");
    f.tapNamed("row 1");
    f.advance(70);
    f.flushTransition();
    // Set while the search screen is hidden, so only showing it again can apply the new colours.
    // The selected row must move to the accent of theme 5, not keep that of theme 2.
    f.ctx().c.setIndice(5);
    f.goTo(app::searchScene);
    const auto& rows = f.search().rows()->rows();
    EXPECT_EQ(rows[0].background->fill().asLinear()->top, style::Colors::accent(5));
    EXPECT_EQ(rows[1].background->fill().asLinear()->top, style::Colors::theme(5).first);
    EXPECT_EQ(rows[1].background->fill().asLinear()->bottom, style::Colors::theme(5).second);
    auto underline = std::static_pointer_cast<engine::Rect>(f.named("field underline"));
    EXPECT_EQ(underline->fill().asSolid()->color, style::Colors::line(5));
    const auto* radial = std::static_pointer_cast<engine::Rect>(f.named("search background"))->fill().asRadial();
    ASSERT_TRUE(radial);
    EXPECT_EQ(radial->inner, style::Colors::theme(5).first);
}

// The page statement fails while the count succeeds: the alert of the viewer, and the rows stay.
TEST(SearchFailure, FailedPageKeepsThePreviousRowsAndSaysSo) {
    SearchFixture f;
    f.enterSearch();
    f.searchFor("vita");
    const auto shown = f.shownIds();
    const int count = f.state().count;

    auto& db = f.ctx().myModules.database;
    // The app's connection is released before the file is altered through a second one, and the
    // next search opens it again on the changed schema.
    db.close();
    {
        // The inner scope closes this connection before the app touches the file again.
        SQLite::Database raw(db.pathDB().string(), SQLite::OPEN_READWRITE);
        // Frees the table's name for the view below, so the app's unchanged statements read the
        // view instead.
        raw.exec("ALTER TABLE tabla RENAME TO stored");
        // Reading a whole row overflows; counting does not read the column.
        raw.exec("CREATE VIEW tabla AS SELECT id, id2, phrase, author, abs(-9223372036854775807 - 1) AS favourites "
                 "FROM stored");
    }
    f.searchFor("amo");
    ASSERT_NE(f.os().alerts().shown(), nullptr);
    EXPECT_EQ(f.os().alerts().shown()->title, "Oops...");
    EXPECT_EQ(f.os().alerts().shown()->message, "Qualcosa è andato storto. Per favore riprova più tardi.");
    EXPECT_EQ(f.os().alerts().shown()->buttons, std::vector<std::string>{"Ok"});
    EXPECT_EQ(f.shownIds(), shown);
    // The count for "amo" did succeed, yet the old one is kept. Count, page and rows must go on
    // describing the same search, here the one for "vita".
    EXPECT_EQ(f.state().count, count);
    EXPECT_EQ(f.state().page, 1);
}

TEST(SearchFailure, FailedCountShowsNoResults) {
    SearchFixture f;
    f.enterSearch();
    auto& db = f.ctx().myModules.database;
    db.close();
    {
        SQLite::Database raw(db.pathDB().string(), SQLite::OPEN_READWRITE);
        // With the table gone the count itself fails, before any page could be read. That ends as
        // an ordinary empty result, without the alert that a failed page raises.
        raw.exec("DROP TABLE tabla");
    }
    f.searchFor("vita");
    EXPECT_EQ(f.state().count, 0);
    EXPECT_TRUE(f.visible("no results"));
    EXPECT_EQ(f.os().alerts().shown(), nullptr);
}

}  // namespace
}  // namespace velmora::testing
