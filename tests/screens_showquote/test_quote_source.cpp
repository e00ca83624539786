// The viewer's set: its statements per kind of entry, stepping at both ends, the favourites
// shrinking under the star, the entries from the search screen and from a notification, and
// what a failed statement or an unknown category shows.
#include "viewer_fixture.h"

#include "services/catalogue.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <functional>

namespace velmora::testing {
namespace {

using screens::showquote::Request;

// One row for each way into the set. The type and category are passed to openCategory, and the
// last three fields are compared with the source once the viewer is open.
struct SetCase {
    const char* label;
    int myType;
    const char* category;
    // Compared as exact text, so a change of spacing alone breaks the row: the category condition
    // has no spaces round its equals sign, the favourites condition has them.
    const char* query;
    const char* countQuery;
    std::int64_t total;
};

TEST(ViewerSet, EachKindOfEntryCountsAndReadsItsOwnSet) {
    const SetCase cases[] = {
        {"favourites", 2, "Preferite", "SELECT * FROM tabla WHERE favourites = 2",
         "SELECT count(*) FROM tabla WHERE favourites = 2", 2},
        {"all", 3, "Tutte le frasi", "SELECT * FROM tabla", "SELECT count(*) FROM tabla", services::cantQuotes},
        {"category", 5, "Successo", "SELECT * FROM tabla WHERE c2=2", "SELECT count(*) FROM tabla WHERE c2=2",
         services::countQuoteTable[2]},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new fixture for each row keeps one entry's set, marks and alerts out of the next.
        ViewerFixture f;
        // The two marks are set in every row. They give the favourites row its total of 2, and the
        // other two rows must count the same as if nothing were marked.
        f.favourite({7, 9});
        f.openCategory(c.myType, c.category);
        EXPECT_EQ(f.source().query, c.query);
        EXPECT_EQ(f.source().countQuery, c.countQuery);
        EXPECT_EQ(f.source().total, c.total);
        // A count that succeeded clears this flag. After a failed one it stays up, as
        // AFailedCountShowsOopsAndCountsAgainAtTheNextEntry checks.
        EXPECT_FALSE(f.source().needCount);
        // An entry writes the indicator with one space on either side of the slash, a step with
        // two. The tests rely on this to tell whether a step has rewritten it.
        EXPECT_EQ(f.source().indicator, "1 / " + std::to_string(c.total));
        EXPECT_EQ(f.viewer().state().bar->appbar->text(), c.category);
        EXPECT_TRUE(f.os().alerts().history().empty());
    }
}

TEST(ViewerSet, ACategoryOpensOnItsLowestIdAndStopsAtBothEnds) {
    ViewerFixture f;
    f.openCategory(5, "Successo");
    std::int64_t firstId = 0;
    // The expected id is asked of the database with an explicit ORDER BY, so the test does not
    // depend on a fixed id and also proves that the viewer's unordered statement starts at the
    // lowest one.
    f.ctx().myModules.database.exec("SELECT id FROM tabla WHERE c2=2 ORDER BY id LIMIT 1", [&](const services::Row& r) {
        firstId = *r.integer(0);
        return false;
    });
    EXPECT_EQ(f.source().currentId, firstId);
    const std::string first = f.quoteText();

    // At position 0 the step back is refused: the position does not go to -1, and the single
    // spaces show that the indicator is still the one written at entry.
    f.viewer().step(Request::Previous);
    EXPECT_EQ(f.source().position, 0);
    EXPECT_EQ(f.source().indicator, "1 / 107");
    EXPECT_EQ(f.quoteText(), first);

    f.viewer().step(Request::Next);
    EXPECT_EQ(f.source().indicator, "2  /  107");
    // Reaches the end without 105 more steps. The position is set to 106, the last of 107 counted
    // from 0, then one step back and one forward make the viewer itself read the last quote and
    // write its indicator.
    f.viewer().state().source.state().position = 106;
    f.viewer().step(Request::Previous);
    f.viewer().step(Request::Next);
    const std::string last = f.quoteText();
    EXPECT_EQ(f.source().indicator, "107  /  107");
    // One more step would give position 107, which is past the set, so the position, indicator and
    // text must all stay as they were.
    f.viewer().step(Request::Next);
    EXPECT_EQ(f.source().position, 106);
    EXPECT_EQ(f.source().indicator, "107  /  107");
    EXPECT_EQ(f.quoteText(), last);
}

TEST(ViewerSet, RandomStaysWithinTheSet) {
    ViewerFixture f;
    f.openCategory(5, "Successo");
    // The draws are not seeded here, so fifty of them look for a position outside 0 to 106. ASSERT
    // ends the test at the first one found.
    for (int i = 0; i < 50; ++i) {
        f.viewer().step(Request::Random);
        ASSERT_GE(f.source().position, 0);
        ASSERT_LT(f.source().position, 107);
    }
}

TEST(ViewerSet, TheWholeCollectionWithAGapInItsIdsIsReadInStoredOrder) {
    ViewerFixture f;
    // The stored ids now run 1, 2, 3, 4, 6, so from here on an offset and an id less one no longer
    // agree above the gap.
    f.sql("DELETE FROM tabla WHERE id = 5");
    f.openCategory(3, "Tutte le frasi");
    EXPECT_EQ(f.source().indicator, "1 / 1706");
    // Four steps lead from offset 0 to offset 4, which holds id 6 because id 5 is gone.
    for (int i = 0; i < 4; ++i) f.viewer().step(Request::Next);
    EXPECT_EQ(f.source().currentId, 6) << "the fifth quote stored";
    // From the search, id 250 opens at offset 249, which is now the quote of id 251.
    services::SceneParams p;
    p.myType = 3;
    p.id = 250;
    f.open(app::searchScene, p);
    // Ids 1 to 250 without 5 are 249 rows and fill offsets 0 to 248, which leaves 251 at offset
    // 249.
    EXPECT_EQ(f.source().currentId, 251);
    EXPECT_EQ(f.source().indicator, "250 / 1706");
}

// Another program's connection to the installed copy, as the content tools have.
void elsewhere(ViewerFixture& f, const std::string& sql) {
    // Opened for reading and writing but without the create flag, so a wrong path throws instead
    // of making an empty database. The connection closes on return, before the viewer is entered
    // again.
    SQLite::Database other(f.ctx().myModules.database.pathDB().string(), SQLite::OPEN_READWRITE);
    other.exec(sql);
}

// Each row opens a set, leaves it, changes the data and opens the same set again. The second entry
// must show the new total and reach the new last quote, whether the change came from another
// connection or from the viewer's own star.
TEST(ViewerSet, ASetIsKeptOnlyUntilTheDatabaseChanges) {
    const struct {
        const char* label;
        int myType;
        const char* category;
        // Runs between the two entries, with the viewer already left. A change that opens the
        // viewer itself must also leave it and let the 300 ms pass, or the second entry would
        // start from the wrong scene.
        std::function<void(ViewerFixture&)> meanwhile;
        std::int64_t total;
        std::int64_t lastId;
    } cases[] = {
        {"another program marks a favourite", 2, "Preferite",
         [](ViewerFixture& f) { elsewhere(f, "UPDATE tabla SET favourites = 2 WHERE id = 1000"); }, 3, 1000},
        {"a tool adds a quote to the category", 23, "Sport",
         [](ViewerFixture& f) { elsewhere(f, "INSERT INTO tabla (id, phrase, c20) VALUES (5000, 'Nuova frase', 2)"); },
         services::countQuoteTable[20] + 1, 5000},
        {"the star in the whole collection", 2, "Preferite",
         [](ViewerFixture& f) {
             // Ninety-nine steps from offset 0 reach id 100. Its star adds it to 7 and 9, so the
             // favourites then hold three quotes and end with 100.
             f.openCategory(3, "Tutte le frasi");
             for (int i = 0; i < 99; ++i) f.viewer().step(Request::Next);
             f.viewer().step(Request::ToggleFavourite);
             f.viewer().goBack();
             f.advance(300);
         },
         3, 100},
        {"the star taken away in the favourites", 2, "Preferite",
         [](ViewerFixture& f) {
             f.openCategory(2, "Preferite");
             // The step moves from 7 to 9, and the star is taken from 9. Only 7 is left, hence a
             // total of 1 and a last id of 7.
             f.viewer().step(Request::Next);
             f.viewer().step(Request::ToggleFavourite);
             f.viewer().goBack();
             f.advance(300);
         },
         1, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ViewerFixture f;
        f.favourite({7, 9});
        f.openCategory(c.myType, c.category);
        f.viewer().goBack();
        f.advance(300);
        c.meanwhile(f);
        f.openCategory(c.myType, c.category);
        EXPECT_EQ(f.source().total, c.total);
        // Set two below the total so that one step lands on the last quote: with 3 quotes the
        // position goes from 1 to 2, with a single one from -1 to 0.
        f.viewer().state().source.state().position = c.total - 2;
        f.viewer().step(Request::Next);
        EXPECT_EQ(f.source().currentId, c.lastId);
    }
}

struct ShrinkCase {
    const char* label;
    // An initializer_list does not own its numbers. They last here because the rows are used
    // inside the function that declares them; a copy kept for longer would dangle.
    std::initializer_list<int> favourites;
    int removeAt;  // 0-based position of the removed one
    const char* indicator;
    int shownId;   // 0: the favourites hint
};

TEST(ViewerFavourites, UnstarringInTheFavouritesShowsTheNextOrThePreviousOne) {
    const ShrinkCase cases[] = {
        {"third of five", {10, 20, 30, 40, 50}, 2, "3  /  4", 40},
        {"last of three", {10, 20, 30}, 2, "2  /  2", 20},
        {"the only one", {10}, 0, "0  /  0", 0},
    };
    for (const ShrinkCase& c : cases) {
        SCOPED_TRACE(c.label);
        ViewerFixture f;
        f.favourite(c.favourites);
        f.openCategory(2, "Preferite");
        for (int i = 0; i < c.removeAt; ++i) f.viewer().step(Request::Next);
        // Taken while the quote to be removed is still shown, so that it can be compared with the
        // size used for the quote that takes its place.
        const double sizeBefore = f.card().quote().size();
        // The position is kept if the shorter set still has it, otherwise it moves to the new end.
        // Removing 30 from 10 to 50 leaves 40 at offset 2; removing 30 from 10, 20, 30 leaves
        // offset 2 empty, so 20 at offset 1 is shown.
        f.viewer().step(Request::ToggleFavourite);
        EXPECT_EQ(f.source().indicator, c.indicator);
        if (c.shownId) {
            EXPECT_EQ(f.source().currentId, c.shownId);
            EXPECT_EQ(f.quoteText(), f.phraseOf(c.shownId));
            EXPECT_EQ(f.source().isFavorite, 2);
            EXPECT_EQ(f.card().quote().size(), sizeBefore);  // the read after a toggle keeps the size
        } else {
            EXPECT_EQ(f.quoteText(), screens::showquote::favouritesHint);
            EXPECT_EQ(f.source().total, 0);
        }
    }
}

TEST(ViewerFavourites, UnstarringElsewhereKeepsTheQuoteAndTheIndicator) {
    ViewerFixture f;
    f.favourite({1});
    f.openCategory(3, "Tutte le frasi");
    EXPECT_EQ(f.source().isFavorite, 2);
    // The whole collection does not depend on the mark, so nothing leaves the set: the quote stays
    // and the indicator keeps the spacing it got at entry.
    f.viewer().step(Request::ToggleFavourite);
    EXPECT_EQ(f.source().isFavorite, 1);
    EXPECT_EQ(f.source().currentId, 1);
    EXPECT_EQ(f.source().indicator, "1 / 1707");
    // The stored mark is read as well as the viewer's own flag. Both use 2 for a favourite and 1
    // for any other quote.
    EXPECT_EQ(f.ctx().myModules.database.quoteById(1)->favourites, 1);
    f.viewer().step(Request::ToggleFavourite);
    EXPECT_EQ(f.ctx().myModules.database.quoteById(1)->favourites, 2);
}

TEST(ViewerFavourites, NoFavouritesShowsTheHintAndTheStepsDoNothing) {
    ViewerFixture f;
    f.openCategory(2, "Preferite");
    EXPECT_EQ(f.source().indicator, "0 / 0");
    EXPECT_EQ(f.quoteText(), screens::showquote::favouritesHint);
    EXPECT_EQ(f.card().author().text(), "");
    EXPECT_EQ(f.source().isFavorite, 1);
    // Taken after the entry, so that the statements of the entry itself are not held against the
    // four steps.
    const int statements = f.statementsRun();
    for (Request r : {Request::Previous, Request::Next, Request::Random, Request::ToggleFavourite}) f.viewer().step(r);
    EXPECT_EQ(f.statementsRun(), statements);
    EXPECT_EQ(f.source().indicator, "0 / 0");
}

TEST(ViewerEntry, FromTheSearchAtId250TheWholeCollectionFromThere) {
    ViewerFixture f;
    services::SceneParams p;
    p.myType = 3;
    p.id = 250;
    p.category = "Velmora";
    p.prev = app::searchScene;
    f.open(app::searchScene, p);
    // The offset is the id less one, and the indicator adds the one back: id 250, offset 249,
    // shown as 250.
    EXPECT_EQ(f.source().position, 249);
    EXPECT_EQ(f.source().currentId, 250);
    EXPECT_EQ(f.source().indicator, "250 / 1707");
    f.viewer().step(Request::Next);
    EXPECT_EQ(f.source().currentId, 251);
    EXPECT_EQ(f.quoteText(), f.phraseOf(251));

    f.viewer().goBack();
    f.advance(300);
    ASSERT_FALSE(f.arrivals.empty());
    EXPECT_EQ(f.arrivals.back().scene, app::searchScene);
}

TEST(ViewerEntry, IdsFromOutsideTheSetOpenItsNearestEnd) {
    // Less one, these ids give -1, -6 and 999998. The first two are raised to 0 and the last is
    // lowered to 1706, the end of 1707 quotes.
    for (std::int64_t id : {std::int64_t{0}, std::int64_t{-5}, std::int64_t{999999}}) {
        SCOPED_TRACE(id);
        ViewerFixture f;
        services::SceneParams p;
        p.myType = 3;
        p.id = id;
        f.open(app::searchScene, p);
        EXPECT_EQ(f.source().position, id > 0 ? 1706 : 0);
        EXPECT_NE(f.quoteText(), screens::showquote::favouritesHint);
    }
}

TEST(ViewerEntry, ANotificationLaunchOpensItsQuoteAndLeadsHome) {
    ViewerFixture f;
    f.ctx().myModules.scheduler = std::make_unique<services::NotificationScheduler>(services::NotificationScheduler::Dependencies{
        f.runtime().timers(), &f.os().notifications(), f.os().permissions(), f.os().clock(), f.ctx().myModules.database,
        f.ctx().myModules.reminders, f.ctx().random, {}});
    // Stored before the entry, because the launch reads them back: the text 2,5 becomes two
    // categories, and the counter of 1 raises the flag and goes to 0.
    f.os().preferences().write("app", {{"contadorDeInterstitials", 1}, {"notifCateg", std::string("2,5")}, {"notifStatus", 1}});
    services::SceneParams p;
    p.myType = 3;
    p.id = 42;
    p.category = "Velmora";
    p.prev = app::homeScene;
    p.cameFrom = "notif";
    f.open(app::presentationScene, p);

    EXPECT_EQ(f.source().currentId, 42);
    EXPECT_EQ(f.source().indicator, "42 / 1707");
    EXPECT_EQ(f.source().currentParams.myType, 3);
    // The mark of the launch is cleared once it has been used, while the type stays, so the stored
    // parameters now describe an ordinary entry.
    EXPECT_FALSE(f.source().currentParams.cameFrom);
    EXPECT_EQ(f.viewer().state().returnScene, std::optional<std::string>(app::homeScene));
    EXPECT_EQ(f.viewer().state().bar->appbar->text(), "Velmora");
    // The settings were read back and the alternate-launch flag raised from the stored counter.
    EXPECT_EQ(f.ctx().myModules.reminders.notifCateg, (std::vector<std::string>{"2", "5"}));
    EXPECT_EQ(f.ctx().vars().getBool(app::varIsInterstitial), std::optional<bool>(true));
    EXPECT_EQ(f.ctx().vars().getNumber(app::varContadorDeInterstitials), std::optional<double>(0));

    // Longer than the 100 ms for which the back key is ignored after an entry; without it the
    // press below would do nothing.
    f.advance(150);
    f.viewer().onBackListener();
    f.runtime().flush();
    f.advance(300);
    ASSERT_FALSE(f.arrivals.empty());
    EXPECT_EQ(f.arrivals.back().scene, app::homeScene);
}

TEST(ViewerEntry, BackFromTheRemindersChangesNothingAndReadsNothing) {
    ViewerFixture f;
    f.openCategory(5, "Successo");
    f.viewer().step(Request::Next);
    const int statements = f.statementsRun();
    // Neither change of scene passes parameters. The return to the viewer must then keep its set,
    // its position and its return scene, which stays home and does not become the reminders.
    f.runtime().scenes().gotoScene(app::reminderScene, 0);
    f.runtime().flush();
    f.runtime().scenes().gotoScene(app::viewerScene, 0);
    f.runtime().flush();
    EXPECT_EQ(f.statementsRun(), statements);
    EXPECT_EQ(f.source().indicator, "2  /  107");
    EXPECT_EQ(f.viewer().state().returnScene, std::optional<std::string>(app::homeScene));
}

TEST(ViewerEntry, AnUnknownCategoryShowsOopsAndRunsNoStatement) {
    ViewerFixture f;
    f.openCategory(9, "Nessuna categoria");
    EXPECT_EQ(f.source().total, 0);
    // The category is refused before any count is tried, so the card and the indicator keep what
    // they showed before the first entry.
    EXPECT_EQ(f.statementsRun(), 0);
    ASSERT_EQ(f.os().alerts().history().size(), 1u);
    EXPECT_EQ(f.os().alerts().history()[0].title, "Oops...");
    EXPECT_EQ(f.source().indicator, "23 / 335");
    EXPECT_EQ(f.quoteText(), screens::showquote::initialQuoteText);
}

TEST(ViewerEntry, AFailedCountShowsOopsAndCountsAgainAtTheNextEntry) {
    ViewerFixture f;
    // With the table renamed, the count fails for want of a table, while the rows are kept for the
    // second half of the test.
    f.sql("ALTER TABLE tabla RENAME TO altrove");
    f.openCategory(3, "Tutte le frasi");
    EXPECT_EQ(f.os().alerts().history().size(), 1u);
    // The flag stays up, so the total of 0 is not taken for a real count and the next entry asks
    // again.
    EXPECT_TRUE(f.source().needCount);
    EXPECT_EQ(f.source().total, 0);
    f.viewer().step(Request::Next);  // inert with no quotes
    EXPECT_EQ(f.os().alerts().history().size(), 1u);

    f.sql("ALTER TABLE altrove RENAME TO tabla");
    f.viewer().goBack();
    f.advance(300);
    f.openCategory(3, "Tutte le frasi");
    EXPECT_EQ(f.source().total, services::cantQuotes);
    EXPECT_EQ(f.source().indicator, "1 / 1707");
}

TEST(ViewerBack, TheKeyWaits100msAndASecondPressDoesNotLeaveTwice) {
    ViewerFixture f;
    f.runtime().scenes().gotoScene(app::homeScene);
    f.runtime().flush();
    services::SceneParams p;
    p.myType = 3;
    p.category = "Tutte le frasi";
    f.runtime().scenes().gotoScene(app::viewerScene, 0, p);
    f.runtime().flush();
    // Drops the arrivals at home and at the viewer, so that the one counted at the end can only
    // come from the back key.
    f.arrivals.clear();
    f.advance(50);
    f.viewer().onBackListener();
    f.runtime().flush();
    EXPECT_EQ(f.runtime().scenes().currentName(), app::viewerScene);
    // The press at 50 ms was ignored and not put off: the viewer is still there, and at 150 ms the
    // key has become active.
    f.advance(100);
    EXPECT_TRUE(f.viewer().state().permiteIrAtras);
    // Both presses come before any time passes, so the second one meets a viewer that is already
    // leaving. A single arrival shows that it had no effect.
    f.viewer().onBackListener();
    f.viewer().onBackListener();
    f.advance(300);
    ASSERT_EQ(f.arrivals.size(), 1u);
    EXPECT_EQ(f.arrivals[0].scene, app::homeScene);
    EXPECT_FALSE(f.viewer().state().permiteIrAtras);
}

}  // namespace
}  // namespace velmora::testing

namespace velmora::testing {
namespace {

TEST(ViewerTitle, ALongTitleIsCutBeforeTheBarsRightButtons) {
    ViewerFixture f;
    const std::string name = "Frasi Positive per ogni giorno della settimana e del mese";
    f.openCategory(3, name);
    // The same bar serves both entries, which is why this reference can still be read after the
    // viewer has been left and opened again.
    const auto& bar = *f.viewer().state().bar;
    const std::string shown = bar.appbar->text();
    EXPECT_NE(shown, name);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    const auto& a = f.area();
    // The right end of the cut title must not pass the screen's right edge less the room kept for
    // the buttons. The small margin allows for rounding.
    EXPECT_LE(bar.appbar->contentBounds().right, a.originX + a.actualWidth - *bar.rightPadding + 1e-6);
    // The next entry starts from its own full title again.
    f.viewer().goBack();
    f.advance(300);
    f.openCategory(3, "Tutte le frasi");
    EXPECT_EQ(bar.appbar->text(), "Tutte le frasi");
}

}  // namespace
}  // namespace velmora::testing
