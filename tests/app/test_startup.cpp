/*
 * Drives the whole app through AppHarness: launch it, move the clock, suspend, resume, exit or
 * kill it, then check scenes, stored preferences, recorded calls and database state. Launching
 * again on one harness keeps its preferences and files, which is how the tests play a second start
 * or an upgrade; a new harness begins afresh. Preferences that must shape a start are seeded
 * before the launch that reads them. The last sections cover the dump functions, the parsing of
 * preference options and the app's screenshot key.
 */
#include "app_harness.h"

#include "app/app_dumps.h"
#include "app/presentation.h"

#include <algorithm>
#include <functional>

using app::testing::AppHarness;
using platform::Value;

namespace {

// The remaining 100 ms are slack, so that the home screen is up when a test looks.
constexpr double pastStartup = 3400;  // the 3,000 ms wait, then the 300 ms cross-fade

// A missing field fails the test by name but does not stop it; the -1 returned then lets the
// remaining checks run.
double number(const platform::Record& r, const char* key) {
    const auto v = platform::numberField(r, key);
    EXPECT_TRUE(v) << key;
    return v.value_or(-1);
}

// Checks the complete record field by field, since a first start has no stored values and each one
// comes from a default or from this run.
TEST(Startup, FirstStartThenSuspendOnTheHomeScreenStoresTheFirstRecord) {
    AppHarness h;
    h.launch();
    EXPECT_EQ(h.scene(), "presentation");
    h.advance(pastStartup);
    ASSERT_EQ(h.scene(), "scene1");
    EXPECT_FALSE(h.runtime().scenes().isLoaded("presentation")) << "the home screen removes the startup scene";
    h.suspend();

    const auto p = h.prefs();
    EXPECT_EQ(number(p, "cantidadVecesAbierta"), 1);
    // rate and notifCateg are read as text although their values look like numbers; the other
    // fields go through number().
    EXPECT_EQ(platform::textField(p, "rate"), "0");
    EXPECT_EQ(number(p, "indiceDelTema"), 2);
    EXPECT_EQ(platform::textField(p, "notifCateg"), "-1");
    EXPECT_EQ(number(p, "notifStatus"), 1);
    EXPECT_EQ(number(p, "notifFrecuency"), 86400);
    // One notifFrecuency (86400) after the fake clock's start.
    EXPECT_EQ(number(p, "notifTime"), static_cast<double>(platform::fake::fakeClockStart + 86400))
        << "as the scheduler left it after its first tick";
    // The counter goes from 0 to 1 on a start that does not raise the alternate launch flag; the
    // cases in AlternateLaunchFlagFollowsTheCounterAndTheRating show both directions.
    EXPECT_EQ(number(p, "contadorDeInterstitials"), 1);
    EXPECT_EQ(number(p, "versionDB"), 1);
    EXPECT_EQ(number(p, "contadorDeVersion"), 1) << "the home screen has counted once";
    EXPECT_FALSE(platform::textField(p, "notifSchedule"));
    EXPECT_TRUE(h.os().files().exists("phrases.db", platform::Directory::ApplicationSupport));
    EXPECT_TRUE(h.ctx().myModules.database.isOpen()) << "a suspend leaves the connection open";
}

TEST(Startup, TheEntryModuleWritesNotifTimeBeforeTheStartupSceneReadsIt) {
    AppHarness h;
    h.launch();
    const auto writes = h.prefWrites();
    // Fatal, so that writes[0] is not read from an empty list.
    ASSERT_GE(writes.size(), 2u);
    EXPECT_NE(writes[0].detail.find("notifTime=0"), std::string::npos) << writes[0].detail;
    EXPECT_NE(writes[0].detail.find("contadorDeInterstitials=0"), std::string::npos);
}

// At 100 ms the 3,000 ms wait is still running. Exactly one write may be added, and the absence of
// "rate" in it shows that the full record was not stored.
TEST(Startup, SuspendOnTheStartupScreenWritesOnlyTheTheme) {
    AppHarness h;
    h.launch();
    h.advance(100);
    const auto before = h.prefWrites().size();
    h.suspend();
    const auto writes = h.prefWrites();
    ASSERT_EQ(writes.size(), before + 1);
    EXPECT_NE(writes.back().detail.find("indiceDelTema=2"), std::string::npos);
    EXPECT_EQ(writes.back().detail.find("rate"), std::string::npos) << writes.back().detail;
}

TEST(Startup, SecondStartCountsItAndCopiesNoDatabase) {
    AppHarness h;
    h.launch();
    h.advance(pastStartup);
    h.exit();
    // Compared as a difference, because the first launch may already have written files on this
    // harness.
    const auto copiesBefore = h.os().calls().count("files", "write");
    h.launch();
    h.advance(100);
    EXPECT_EQ(h.ctx().vars().getNumber("cantidadVecesAbierta"), 2);
    EXPECT_EQ(h.os().calls().count("files", "write"), copiesBefore) << "versionDB is current: no copy";
}

// The file phrases.db.clean marks a clean end: it appears on suspend or exit and is gone while a
// run is in progress. A start that does not find it after an earlier run checks the whole
// database, which the test recognises by a console line.
TEST(Startup, OnlyAStartAfterARunThatDidNotEndCleanlyChecksEveryPageOfTheDatabase) {
    AppHarness h;
    const auto recorded = [&] { return h.os().files().exists("phrases.db.clean", platform::Directory::ApplicationSupport); };
    const auto checkedEveryPage = [&] {
        return std::any_of(h.console().begin(), h.console().end(),
                           [](const std::string& line) { return line.find("checked every page") != std::string::npos; });
    };
    h.launch();
    h.advance(pastStartup);
    EXPECT_FALSE(recorded());
    h.suspend();
    EXPECT_TRUE(recorded());
    h.resume();
    EXPECT_FALSE(recorded()) << "the run goes on and may write";
    h.exit();
    EXPECT_TRUE(recorded());
    EXPECT_FALSE(h.ctx().myModules.database.isOpen()) << "the exit closes the database";

    // everyPage is what the start after this ending should do, not the start that is being ended.
    const struct {
        const char* how;
        std::function<void()> end;
        bool everyPage;
    } ends[] = {
        {"after an exit", [&] { h.exit(); }, false},
        {"after a suspend", [&] { h.suspend(); }, false},
        {"after the process was killed", [&] { h.stop(); }, true},
    };
    // Each round launches twice: the first run is ended in the way under test, the second shows
    // the consequence. The exit at the bottom leaves the marker in place, so the next round's
    // first launch again expects no full check.
    for (const auto& e : ends) {
        SCOPED_TRACE(e.how);
        h.console().clear();
        h.launch();
        h.advance(100);
        EXPECT_FALSE(recorded()) << "a run in progress";
        EXPECT_EQ(checkedEveryPage(), false);
        e.end();
        // Lines from the run just ended must not count for the next start.
        h.console().clear();
        h.launch();
        h.advance(100);
        EXPECT_EQ(checkedEveryPage(), e.everyPage);
        h.exit();
    }
}

// Unrated, the flag alternates: a stored 0 leaves it down and stores 1, a stored 1 raises it and
// stores 0. With a rating other than "0" the flag is raised whatever the counter, and 0 is stored.
// All of this is settled during launch, so the clock is not moved.
TEST(Startup, AlternateLaunchFlagFollowsTheCounterAndTheRating) {
    struct Case {
        const char* what;
        double storedCounter;
        const char* rate;
        bool raised;
        double stored;
    } cases[] = {
        {"never rated, counter 0", 0, "0", false, 1},
        {"never rated, counter 1", 1, "0", true, 0},
        {"rated: every start", 0, "1.0.0", true, 0},
        {"rated, counter 1", 1, "1700000000", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppHarness h;
        h.os().preferences().seed("app", {{"indiceDelTema", 2},
                                          {"notifTime", 0},
                                          {"contadorDeInterstitials", c.storedCounter},
                                          {"rate", c.rate},
                                          {"versionDB", 1}});
        h.launch();
        EXPECT_EQ(h.ctx().vars().getBool("isInterstitial"), c.raised);
        EXPECT_EQ(number(h.prefs(), "contadorDeInterstitials"), c.stored);
    }
}

// Each case starts from a stored 1, so launch raises the flag and stores 0. Exit puts the 1 back
// if the viewer was never opened, or if the app was reached from a notification; otherwise the 0
// stays and that launch counts as used.
TEST(Startup, ExitHandsAnUnusedAlternateLaunchOnToTheNextStart) {
    struct Case {
        const char* what;
        bool openViewer;
        bool fromNotification;
        double stored;
    } cases[] = {
        {"flag raised, viewer never opened", false, false, 1},
        {"flag raised, viewer opened", true, false, 0},
        {"flag raised, opened from a notification", true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppHarness h;
        h.os().preferences().seed(
            "app", {{"indiceDelTema", 2}, {"notifTime", 0}, {"contadorDeInterstitials", 1}, {"versionDB", 1}});
        h.launch();
        ASSERT_EQ(h.ctx().vars().getBool("isInterstitial"), true);
        h.advance(pastStartup);
        if (c.openViewer) {
            h.runtime().scenes().gotoScene("showquote", 0, app::SceneParams{});
            h.advance(50);
            ASSERT_EQ(h.scene(), "showquote");
        }
        // Set by hand after the viewer is open, so this case differs from the one before it only
        // in this flag.
        if (c.fromNotification) h.ctx().app.lleguePorNotificacion = true;
        h.exit();
        EXPECT_EQ(number(h.prefs(), "contadorDeInterstitials"), c.stored);
        EXPECT_FALSE(h.ctx().myModules.database.isOpen()) << "exit closes the database";
    }
}

// The first run leaves a database behind; seeding versionDB 0 then makes the next start an
// upgrade. contadorDeVersion falls from 5 to 0 and versionDB rises to 1, while theme 5 survives,
// so only the counter is reset.
TEST(Startup, StoredVersionCounterIsResetByAnUpgrade) {
    AppHarness h;
    h.launch();
    h.advance(3400);
    h.exit();
    h.os().preferences().seed("app",
                              {{"indiceDelTema", 5}, {"notifTime", 0}, {"contadorDeVersion", 5}, {"versionDB", 0}});
    h.launch();
    EXPECT_EQ(h.ctx().app.contadorDeVersion, 0);
    EXPECT_EQ(h.ctx().myModules.database.versionDB, 1);
    EXPECT_EQ(h.ctx().c.indice(), 5);
}

// The ids include one near the start, one in the middle and 1707, which equals the row count the
// database dump reports, so a copy that lost part of the table would show.
TEST(Startup, UpgradeAtStartKeepsEveryFavourite) {
    AppHarness h;
    h.launch();
    h.advance(pastStartup);
    ASSERT_EQ(h.ctx().myModules.database.exec("update tabla set favourites=2 where id in (3, 700, 1707)"), 0);
    h.exit();
    h.os().preferences().seed("app", {{"versionDB", 0}});
    h.launch();
    h.advance(100);
    std::vector<std::int64_t> ids;
    // The order matters because the ids are compared as a sequence; the callback returns true to
    // get the next row.
    h.ctx().myModules.database.exec("select id from tabla where favourites=2 order by id", [&](const auto& row) {
        ids.push_back(*row.integer(0));
        return true;
    });
    EXPECT_EQ(ids, (std::vector<std::int64_t>{3, 700, 1707}));
    EXPECT_EQ(h.ctx().myModules.database.versionDB, 1);
}

// Looks through everything hit at the screen's centre for the hint's backdrop, by name, wherever
// it lies in the stack.
bool coveredByHint(AppHarness& h) {
    const auto hits = h.runtime().stage().hitTest(h.runtime().content().centre());
    return std::any_of(hits.begin(), hits.end(), [](const auto& o) { return o->name() == "orientationBackdrop"; });
}

TEST(Startup, LandscapeStartWaitsForPortrait) {
    AppHarness h;
    h.launch(engine::Orientation::Landscape);
    // Far longer than the 3,400 ms a portrait start needs, so only the orientation can be holding
    // the scene back.
    h.advance(10000);
    EXPECT_EQ(h.scene(), "presentation");
    // The hint covers the screen and takes every touch.
    EXPECT_TRUE(coveredByHint(h));
    h.runtime().setOrientation(engine::Orientation::Portrait);
    h.advance(60);
    // 60 + 400 ms are enough after turning, so the 3,000 ms wait is not served again once the
    // phone is upright.
    h.advance(pastStartup - 3000);
    EXPECT_EQ(h.scene(), "scene1");
    // Turning the phone on a later screen covers it until it is turned back.
    h.runtime().setOrientation(engine::Orientation::Landscape);
    h.advance(60);
    EXPECT_TRUE(coveredByHint(h));
    h.runtime().setOrientation(engine::Orientation::Portrait);
    h.advance(120);
    EXPECT_FALSE(coveredByHint(h));
}

TEST(Startup, BackKeyOnTheStartupScreenDoesNothing) {
    AppHarness h;
    h.launch();
    h.key("back");
    h.advance(50);
    EXPECT_EQ(h.scene(), "presentation");
    EXPECT_EQ(h.os().system().exitRequests(), 0);
}

TEST(Startup, SystemBarsFollowTheApiLevel) {
    // 18 and 19 are the two sides of the switch; 33 shows that later levels keep the newer mode.
    // The level is set before launch, and the visibility is checked with no time passed.
    for (const auto& [api, expected] : {std::pair{18, platform::SystemUiVisibility::LowProfile},
                                        std::pair{19, platform::SystemUiVisibility::ImmersiveSticky},
                                        std::pair{33, platform::SystemUiVisibility::ImmersiveSticky}}) {
        AppHarness h;
        h.os().permissions().setApiLevel(api);
        h.launch();
        EXPECT_EQ(h.os().system().systemUiVisibility(), expected) << api;
        EXPECT_EQ(h.os().system().statusBar(), platform::StatusBarMode::Hidden);
        h.advance(pastStartup);
        EXPECT_EQ(h.os().system().statusBar(), platform::StatusBarMode::LightTransparent) << "shown when leading on";
        EXPECT_TRUE(h.ctx().myModules.includeStatusBar);
    }
}

// 400 ms reaches the home screen here, where the other tests allow 3,400.
TEST(Startup, SimulatorWaitsOnlyBriefly) {
    AppHarness h;
    h.os().system().setIsSimulator(true);
    h.launch();
    h.advance(400);
    EXPECT_EQ(h.scene(), "scene1");
}

}  // namespace

namespace {

// The form is KEY:number=VALUE or KEY:text=VALUE. Empty text is a valid value, but an empty key is
// not. The rejected ones lack a type, lack a key, hold a non-number, name an unknown type and lack
// a value.
TEST(AppDumps, PrefOptionParsing) {
    EXPECT_EQ(app::parsePrefOption("versionDB:number=0"), (std::pair<std::string, platform::Value>{"versionDB", 0}));
    EXPECT_EQ(app::parsePrefOption("rate:text=1.0"), (std::pair<std::string, platform::Value>{"rate", "1.0"}));
    EXPECT_EQ(app::parsePrefOption("notifCateg:text="), (std::pair<std::string, platform::Value>{"notifCateg", ""}));
    for (const char* bad : {"versionDB=0", ":number=1", "x:number=abc", "x:bool=1", "x:number"})
        EXPECT_FALSE(app::parsePrefOption(bad)) << bad;
}

// Favourites are marked as 9 and 4 but listed as 4,9, so the dump's order does not follow the
// query. isInterstitial is false because a first start finds no counter of 1.
TEST(AppDumps, ShowTheStoredRecordAndTheDatabase) {
    AppHarness h;
    h.launch();
    h.advance(3400);
    h.ctx().myModules.database.exec("update tabla set favourites=2 where id in (9, 4)");
    h.suspend();
    const auto prefs = app::dumpPrefs(h.ctx());
    EXPECT_NE(prefs.find("cantidadVecesAbierta:number=1\n"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("rate:text=0\n"), std::string::npos) << prefs;
    const auto db = app::dumpDb(h.ctx());
    EXPECT_NE(db.find("rows=1707\nfavourites=4,9\n"), std::string::npos) << db;
    EXPECT_NE(app::dumpScheduler(h.ctx()).find("state=paused"), std::string::npos) << "a suspend holds the run";
    EXPECT_NE(app::dumpVars(h.ctx()).find("isInterstitial=false"), std::string::npos);
}

}  // namespace

namespace {

// Looks only at the folder's own entries, and counts a file only if both prefix and extension fit.
// The folder must exist, since the iterator throws otherwise.
int screenshotsIn(const std::filesystem::path& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("Screenshot_", 0) == 0 && e.path().extension() == ".png") ++n;
    return n;
}

// This is the app's own "f" key, apart from the simulator window's Ctrl+S. The same harness is
// launched twice so that both counts refer to one folder: 0 on a phone, then 1 once the simulator
// flag is set.
TEST(Keys, TheScreenshotKeyWorksOnlyInTheSimulator) {
    AppHarness h;
    h.launch();
    h.advance(3400);
    const auto documents = h.os().files().directory(platform::Directory::Documents);
    h.key("f");
    EXPECT_EQ(screenshotsIn(documents), 0);
    h.os().system().setIsSimulator(true);
    h.launch();
    // Enough for the home screen, because a simulator start waits only briefly.
    h.advance(400);
    h.key("f");
    EXPECT_EQ(screenshotsIn(documents), 1);
}

}  // namespace
