// The home screen: its rows and counts, presses against scrolls, themes, the back key, the
// arrival from a notification and the new-category badge.
#include "support/home_fixture.h"

#include "services/rate_prompt.h"
#include "screens/common/theme_picker.h"
#include "engine/inspect.h"
#include "engine/widgets/scroll_view.h"

#include <map>
#include <gmock/gmock.h>

namespace velmora::testing {
namespace {

using screens::scene1::HomeRow;

// Drives the home screen over a fake platform and a hand-advanced clock, and compares its rows,
// the recorded scene arrivals and the fake's logs with fixed expectations. Each test builds its
// own fixture, so no selection, theme or alert carries over. The usual path is to enter the
// screen, tap at a centre read from the live layout, advance the clock and read the result. That
// order matters: checks before an advance pin down what happens at once, and checks after it cover
// the delayed step. The badge test alone builds a category list without the home screen.
TEST(HomeRows, FortyEightRowsFromRicercaToLottareWithTheirCounts) {
    HomeFixture f;
    f.enterHome();
    const auto& rows = f.home().list().rows();
    ASSERT_EQ(rows.size(), 48u);
    EXPECT_EQ(rows.front().category, "Ricerca");
    EXPECT_EQ(rows.back().category, "Lottare");
    for (const auto& row : rows) EXPECT_EQ(row.category.find("Parole d"), std::string::npos);

    // An empty count means the row shows no number at all, so both the stored count and its text
    // object must be missing.
    struct Expect {
        const char* category;
        std::optional<int> count;
        const char* icon;
    };
    for (const Expect& e : {Expect{"Ricerca", std::nullopt, "search"}, Expect{"Preferite", std::nullopt, "star"},
                            Expect{"Tutte le frasi", 1707, "description"}, Expect{"Sport", 89, "description"},
                            Expect{"Palestra e l’Allenamento", 55, "description"}, Expect{"Lottare", 44, "description"}}) {
        const HomeRow* row = f.home().list().find(e.category);
        ASSERT_TRUE(row) << e.category;
        EXPECT_EQ(row->count, e.count) << e.category;
        // Both sides become optional strings, so a missing text object matches only a missing
        // count. A count of 1707 has to read "1707", with no thousands separator.
        EXPECT_EQ(row->countText ? std::optional<std::string>(row->countText->text()) : std::nullopt,
                  e.count ? std::optional<std::string>(std::to_string(*e.count)) : std::nullopt);
        EXPECT_NEAR(row->background->height(), 80, 1e-9);
        // This exact width holds for the rows listed here on the default device.
        // NoTitleLineReachesItsCount covers titles that have to wrap shorter.
        EXPECT_EQ(row->title->wrapWidth(), f.area().actualWidth - 118);
    }
    // Stacked from the top of the list, 80 apart, below the bar.
    const auto& a = f.area();
    // Bounds are in stage coordinates, so the screen's origin and status bar are added to the 85
    // units. With an origin of 0 and a status bar of 24, the first row would start at 109 and the
    // second at 189.
    EXPECT_NEAR(rows[0].touch->contentBounds().top, a.originY + a.statusBarHeight + 85, 1e-9);
    EXPECT_NEAR(rows[1].touch->contentBounds().top - rows[0].touch->contentBounds().top, 80, 1e-9);
}

TEST(HomeRows, PressingSportOpensTheViewerWithItsRecord60msLater) {
    HomeFixture f;
    f.enterHome();
    // Scroll before asking for the row's centre: a centre taken earlier would point at where the
    // row used to be. Offsets turn negative as the content moves up, and the same -1500 is
    // expected again after the return.
    f.home().scrollView()->setContentOffset(-1500);
    f.tap(f.rowCentre("Sport"));
    // Selected and recoloured at once, in the accent colour.
    const HomeRow& sport = *f.home().list().find("Sport");
    EXPECT_TRUE(sport.seleccionado);
    // No theme has been picked in this test, so index 2 is the one in force from the start. Lavoro
    // was not pressed and serves as the control: it must keep the plain theme colour.
    EXPECT_EQ(sport.top, style::Colors::accent(2));
    EXPECT_EQ(f.home().list().find("Lavoro")->top, style::Colors::theme(2).first);
    // Two steps of 40 ms bracket the 60 ms delay: at 40 nothing may have opened, at 80 the viewer
    // must have.
    f.advance(40);
    EXPECT_TRUE(f.arrivals.empty());
    f.advance(40);
    ASSERT_EQ(f.arrivals.size(), 1u);
    EXPECT_EQ(f.arrivals[0].scene, app::viewerScene);
    // The whole struct is compared, so the fields left at their defaults here also prove that the
    // row passes nothing else along.
    app::SceneParams expected;
    expected.myType = 23;
    expected.category = "Sport";
    expected.prev = "scene1";
    EXPECT_EQ(f.arrivals[0].params, expected);
    EXPECT_TRUE(sport.control->isActive());

    // Coming back: the selection and the scroll position are kept.
    f.runtime().scenes().gotoScene(app::homeScene, 200);
    // Outlasts the 200 ms transition, so the state is read from a screen that has fully come back.
    f.advance(300);
    EXPECT_TRUE(f.home().list().find("Sport")->seleccionado);
    EXPECT_EQ(f.home().scrollView()->contentOffset(), -1500);
}

TEST(HomeRows, EachRowLeadsWhereTheCatalogueSays) {
    HomeFixture f;
    f.enterHome();
    f.tap(f.rowCentre("Ricerca"));
    f.advance(300);
    f.runtime().scenes().gotoScene(app::homeScene, 0);
    f.advance(50);
    f.tap(f.rowCentre("Tutte le frasi"));
    f.advance(300);
    f.runtime().scenes().gotoScene(app::homeScene, 0);
    f.advance(50);
    // Lottare is the last row, so the list goes to its furthest scroll position before the row's
    // centre is looked up.
    f.home().scrollView()->setContentOffset(f.home().scrollView()->minOffset());
    f.tap(f.rowCentre("Lottare"));
    f.advance(300);
    ASSERT_EQ(f.arrivals.size(), 3u);
    EXPECT_EQ(f.arrivals[0].scene, app::searchScene);
    EXPECT_EQ(f.arrivals[0].params->myType, services::myTypeSearch);
    EXPECT_EQ(f.arrivals[1].scene, app::viewerScene);
    EXPECT_EQ(f.arrivals[1].params->myType, services::myTypeAllQuotes);
    EXPECT_EQ(f.arrivals[1].params->category, "Tutte le frasi");
    EXPECT_EQ(f.arrivals[2].params->myType, 48);
    EXPECT_EQ(f.arrivals[2].params->category, "Lottare");
}

TEST(HomeRows, AFingerThatScrollsFromARowNeitherSelectsNorOpensIt) {
    HomeFixture f;
    f.enterHome();
    const engine::Point start = f.rowCentre("Successo");
    f.drag(start, {start.x, start.y - 300}, 10);
    // The wait is far longer than the 60 ms opening delay. An empty arrivals list therefore means
    // the press was dropped, not that it is still pending.
    f.advance(1500);
    // Only a least distance is required: the 300-unit drag must have moved the list by more than
    // 250.
    EXPECT_LT(f.home().scrollView()->contentOffset(), -250);
    EXPECT_TRUE(f.arrivals.empty());
    for (const auto& row : f.home().list().rows()) EXPECT_FALSE(row.seleccionado) << row.category;

    // Ten units of wobble are still a press.
    f.home().scrollView()->setContentOffset(0);
    const engine::Point at = f.rowCentre("Autostima");
    f.down(at);
    // Thirty units sideways and nine down must still end as a press, so sideways travel above ten
    // does not turn it into a scroll of this vertical list.
    f.move({at.x + 30, at.y + 9});
    f.up({at.x + 30, at.y + 9});
    f.advance(100);
    ASSERT_EQ(f.arrivals.size(), 1u);
    EXPECT_EQ(f.arrivals[0].params->category, "Autostima");
}

TEST(HomeTheme, PickingRecoloursAtOnceAndRowsIgnorePressesWhileOpen) {
    HomeFixture f;
    f.enterHome();
    f.tap(f.centreOf("appbar right palette touch"));
    EXPECT_TRUE(f.home().themeOpen());
    // Lets the panel finish sliding in. Until then its state is not expected to be Open.
    f.advance(600);
    EXPECT_EQ(f.home().themePicker().state(), screens::ThemePicker::State::Open);

    f.tap(f.centreOf("tema 7"));
    // No time passes between the tap and these checks, so the new index and the row colours must
    // be set inside the tap's own handling.
    EXPECT_EQ(f.ctx().c.indice(), 7);
    const HomeRow& search = *f.home().list().find("Ricerca");
    EXPECT_EQ(search.top, style::Colors::theme(7).first);
    EXPECT_EQ(search.bottom, style::Colors::theme(7).second);
    // What the screen shows: a row's left margin at its top is the theme's light colour.
    const engine::Box row = f.home().list().find("Tutte le frasi")->touch->contentBounds();
    // Reads the drawn pixel as well as the stored colour, which would catch a row whose fields
    // changed but whose fill did not. At 0.6 down an 80-unit row the gradient is under one percent
    // of the way to its lower colour, which the 0.03 tolerance absorbs.
    const auto pixel = f.pixelAt({row.left + 2, row.top + 0.6});
    const engine::Color light = style::Colors::theme(7).first;
    EXPECT_NEAR(pixel.r, light.r, 0.03);
    EXPECT_NEAR(pixel.g, light.g, 0.03);
    EXPECT_NEAR(pixel.b, light.b, 0.03);

    // A press on a row while the panel is open goes to the list, not the row.
    f.tap(f.rowCentre("Preferite"));
    // Longer than the 60 ms opening delay, so a press that had slipped through to the row would
    // show up in the arrivals.
    f.advance(200);
    EXPECT_TRUE(f.arrivals.empty());
    EXPECT_FALSE(f.home().list().find("Preferite")->seleccionado);

    f.tap(f.centreOf("theme close"));
    f.advance(700);
    EXPECT_FALSE(f.home().themeOpen());
    // The same row is pressed again with the panel gone. That it now opens shows the open panel
    // was what held back the first press.
    f.tap(f.rowCentre("Preferite"));
    f.advance(100);
    ASSERT_EQ(f.arrivals.size(), 1u);
    const HomeRow& favourites = *f.home().list().find("Preferite");
    // Pressing changes only the upper colour, here to a fixed light grey under theme 7. The lower
    // colour stays the theme's own.
    EXPECT_EQ(favourites.top, (engine::Color{0.9607, 0.9607, 0.9607, 1}));
    EXPECT_EQ(favourites.bottom, style::Colors::theme(7).second);
}

TEST(HomeTheme, RowsTakeTheCurrentThemeOnEveryShow) {
    HomeFixture f;
    f.enterHome();
    f.runtime().scenes().gotoScene(app::viewerScene, 0);
    f.advance(20);
    // The index is set directly while the viewer is current, with no picker involved, so the rows
    // can only get the new colour from the home screen being shown again.
    f.ctx().c.setIndice(4);
    f.runtime().scenes().gotoScene(app::homeScene, 0);
    f.advance(20);
    EXPECT_EQ(f.home().list().find("Sport")->top, style::Colors::theme(4).first);
}

TEST(HomeBack, OrderOfTheBackKey) {
    HomeFixture f;
    auto& scenes = f.runtime().scenes();
    // The scenes are entered by hand instead of through enterHome, because the first check needs
    // the home screen partway through its transition.
    scenes.gotoScene(app::presentationScene);
    f.runtime().flush();
    scenes.gotoScene(app::homeScene, 300);
    f.runtime().flush();
    // 100 ms into a 300 ms transition. The further 300 ms below bring the total to 400, past its
    // end.
    f.advance(100);
    // Before the first appearance has finished: nothing.
    f.back();
    EXPECT_FALSE(f.home().appeared());
    EXPECT_TRUE(f.os().alerts().history().empty());
    f.advance(300);
    EXPECT_TRUE(f.home().appeared());

    // The theme panel closes first.
    f.tap(f.centreOf("appbar right palette touch"));
    f.back();  // still sliding in: no close function registered yet, nothing happens
    EXPECT_TRUE(f.home().themeOpen());
    // Once the slide has finished the close function is registered, so the same key that did
    // nothing a moment ago now shuts the panel.
    f.advance(600);
    f.back();
    f.advance(400);
    EXPECT_FALSE(f.home().themeOpen());
    EXPECT_TRUE(f.os().alerts().history().empty());

    // Then the games panel, opened from the menu.
    f.tap(f.centreOf("appbar right more_vert touch"));
    f.advance(300);
    f.tap(f.centreOf("appbar menu item games"));
    f.advance(300);
    ASSERT_TRUE(f.named("games panel"));
    // The panel must take this press for itself. If it fell through, the exit question would
    // already be in the alert history.
    f.back();
    f.advance(100);
    EXPECT_FALSE(f.named("games panel"));
    EXPECT_TRUE(f.os().alerts().history().empty());

    // Then the question, once; "No" stays, "Sì" leaves.
    f.back();
    f.back();
    ASSERT_EQ(f.os().alerts().history().size(), 1u);
    const auto& question = f.os().alerts().history()[0];
    EXPECT_EQ(question.title, "Velmora");
    EXPECT_EQ(question.message, "Sei sicuro di voler uscire?");
    EXPECT_THAT(question.buttons, ::testing::ElementsAre("Sì", "No"));
    // Buttons are counted from one in the order shown, so 2 is "No" and 1 is "Sì". After "No" the
    // next back press has to ask again, or press(1) below would have no question to answer.
    f.os().alerts().press(2);
    EXPECT_EQ(f.os().system().exitRequests(), 0);
    f.back();
    f.os().alerts().press(1);
    EXPECT_EQ(f.os().system().exitRequests(), 1);
}

TEST(HomeBack, TheOpenMenuDoesNotCatchTheBackKey) {
    HomeFixture f;
    f.enterHome();
    f.tap(f.centreOf("appbar right more_vert touch"));
    f.advance(300);
    f.back();
    // The press goes past the open menu straight to the exit question, and the menu stays open
    // underneath. This differs from the theme and games panels, which take the key first.
    EXPECT_EQ(f.os().alerts().history().size(), 1u);
    EXPECT_EQ(f.home().bar().menuState(), appbar::NavigationBar::MenuState::Open);
}

TEST(HomeBuild, RemovesTheStartupSceneAndStartsTheScheduler) {
    HomeFixture f;
    f.enterHome();
    // The startup scene must be unloaded altogether, not merely hidden behind the home screen.
    EXPECT_FALSE(f.runtime().scenes().isLoaded(app::presentationScene));
    EXPECT_EQ(f.home().bar().appbar->text(), "Velmora");
    EXPECT_EQ(f.ctx().myModules.scheduler->referenceTime(), f.os().clock().now());
}

TEST(HomeBuild, MenuEntriesPerPlatform) {
    {
        HomeFixture f;
        f.enterHome();
        std::vector<std::string> labels;
        for (const auto& t : f.home().bar().itemTextMenuNavBar) labels.push_back(t->text());
        EXPECT_THAT(labels, ::testing::ElementsAre("Condividere", "Valuta App", "Giochi", "Privacy", "Uscita"));
        EXPECT_TRUE(f.named("appbar right notification"));
    }
    {
        HomeFixture f(profile("iphone"));
        // The platform string is set as well as the device profile, and before the screen is
        // entered, since the labels are read straight after it is built. The games and exit
        // entries are the two that drop out.
        f.ctx().app.platform = "ios";
        f.enterHome();
        std::vector<std::string> labels;
        for (const auto& t : f.home().bar().itemTextMenuNavBar) labels.push_back(t->text());
        EXPECT_THAT(labels, ::testing::ElementsAre("Condividere", "Valuta App", "Privacy"));
    }
}

// The Amazon build has no notification service: a bell there would lead to a screen whose
// "SALVA" schedules nothing.
TEST(HomeBuild, TheBellOnlyWhereRemindersCanBeSent) {
    // The bell depends on the device's own store and on the simulator flag, and each case gives
    // the outcome for one such pair.
    struct Case {
        const char* device;
        bool simulator;
        bool bell;
    };
    // The last two cases use the same device and differ only in the simulator flag, so that flag
    // alone must bring the bell back.
    for (const Case& c : {Case{"android-phone", false, true}, Case{"iphone", false, true},
                          Case{"tablet", false, true}, Case{"android-old", false, false},
                          Case{"android-old", true, true}}) {
        SCOPED_TRACE(std::string(c.device) + (c.simulator ? " simulator" : ""));
        HomeFixture f(profile(c.device));
        // Passes the profile's own platform and store back in, so that only the simulator flag
        // changes. It has to come before enterHome, which builds the bar.
        f.setBuild(f.os().system().platformName(), f.os().system().targetStore(), c.simulator);
        f.enterHome();
        EXPECT_EQ(static_cast<bool>(f.named("appbar right notification")), c.bell);
        // The palette button is the control: it shows that the bar was built, so a missing bell is
        // not just a missing bar.
        EXPECT_EQ(static_cast<bool>(f.named("appbar right palette")), true);
    }
}

TEST(HomeMenu, ActionsRunAfterTheMenuHasClosed) {
    HomeFixture f;
    f.os().system().setPackageName("com.velmora.app");
    f.enterHome();
    // Opens the menu afresh for each choice, because choosing closes it. The first wait covers the
    // opening, and the second covers the closing together with the short delay before the action
    // runs.
    auto choose = [&f](const std::string& key) {
        f.tap(f.centreOf("appbar right more_vert touch"));
        f.advance(300);
        f.tap(f.centreOf("appbar menu item " + key));
        f.advance(300);
    };
    choose("share");
    ASSERT_EQ(f.os().share().shown().size(), 1u);
    EXPECT_EQ(f.os().share().shown()[0].request.message, "Consiglia Velmora");

    // The fake now reports that the address could not be opened. The screen must take that
    // silently, without an alert.
    f.os().url().setOpens(false);
    f.tap(f.centreOf("appbar right more_vert touch"));
    f.advance(300);
    f.tap(f.centreOf("appbar menu item privacy"));
    // The steps are written out instead of using choose, whose 300 ms wait would run past the
    // moment of interest. The call must be absent 265 ms after the tap and present at 305.
    f.advance(265);
    EXPECT_EQ(f.os().calls().count("url", "open"), 0u);
    f.advance(40);
    EXPECT_EQ(f.os().calls().count("url", "open"), 1u);  // 30 ms after the menu closed; failing is fine
    EXPECT_TRUE(f.os().alerts().history().empty());

    choose("exit");
    // Leaving from the menu needs no confirmation, unlike the back key: the exit request is made
    // with no question in the alert history.
    EXPECT_EQ(f.os().system().exitRequests(), 1);
    EXPECT_TRUE(f.os().alerts().history().empty());
}

TEST(HomeArrival, FromANotificationWithTheAlternateLaunchRunsTheRatePrompt) {
    HomeFixture f;
    // All three values are set before the screen is entered, because entering it reads them. The
    // arrival mark and the alternate-launch variable are both cleared in the process, so the same
    // arrival is not handled twice.
    f.ctx().app.lleguePorNotificacion = true;
    f.ctx().vars().set(app::varIsInterstitial, true);
    f.ctx().vars().set(app::varCantidadVecesAbierta, std::int64_t{2});
    f.enterHome();
    EXPECT_FALSE(f.ctx().app.lleguePorNotificacion);
    EXPECT_EQ(f.ctx().vars().getBool(app::varIsInterstitial), false);
    ASSERT_EQ(f.os().alerts().history().size(), 1u);
    EXPECT_EQ(f.os().alerts().history()[0].title, "Ti piace questa app?");
    // An optional holding false is required, so an empty result would fail. After the prompt has
    // been shown once, a further check must decline to show it.
    EXPECT_EQ(services::checkToShowRateWindow(f.ctx()), std::optional<bool>(false));
}

TEST(HomeArrival, WithoutTheAlternateLaunchNothingMoreHappens) {
    HomeFixture f;
    f.ctx().app.lleguePorNotificacion = true;
    // The arrival mark and the open count match the test above, so this flag alone decides whether
    // the prompt appears. The arrival mark is cleared either way.
    f.ctx().vars().set(app::varIsInterstitial, false);
    f.ctx().vars().set(app::varCantidadVecesAbierta, std::int64_t{2});
    f.enterHome();
    EXPECT_FALSE(f.ctx().app.lleguePorNotificacion);
    EXPECT_TRUE(f.os().alerts().history().empty());
}

TEST(HomeBuild, CountsItsBuildsUpToFiveAndShowsNoBadgeWithNoNewCategories) {
    // Each pair gives the counter before and after one build: 0 becomes 1, 3 becomes 4, and 5
    // stays 5 because the count stops there.
    for (const auto& [before, after] : {std::pair{0, 1}, std::pair{3, 4}, std::pair{5, 5}}) {
        HomeFixture f;
        f.ctx().app.contadorDeVersion = before;
        f.enterHome();
        EXPECT_EQ(f.ctx().app.contadorDeVersion, after);
        EXPECT_FALSE(engine::findVisibleText(f.stage(), "NUOVO!"));
        for (const auto& row : f.home().list().rows()) EXPECT_FALSE(row.isNew);
    }
}

TEST(HomeBadge, ANewCategoryIsMarkedAtItsRowsTopRightWhileBadgesShow) {
    for (const bool showBadges : {true, false}) {
        // The list is built directly, since the shipped home screen marks no category as new and
        // would have no badge to measure.
        UiFixture f;
        screens::PressableListOptions o;
        o.view.width = f.area().actualWidth;
        o.view.height = 800;
        o.cellHeight = screens::scene1::rowHeight;
        auto list = screens::PressableList::create(f.runtime(), f.runtime().scenes().current()->view(), o);
        // Both names are passed as new. Sport must be marked when badges show, while Ricerca must
        // not be, although it was named too.
        screens::scene1::CategoryList rows(f.ctx(), list, {"Sport", "Ricerca"}, showBadges, nullptr);
        const HomeRow& sport = *rows.find("Sport");
        EXPECT_EQ(sport.isNew, showBadges);
        EXPECT_FALSE(rows.find("Ricerca")->isNew);  // only category rows carry it
        if (!showBadges) {
            EXPECT_FALSE(sport.badge);
            continue;
        }
        ASSERT_TRUE(sport.badge);
        EXPECT_EQ(sport.badge->text(), "NUOVO!");
        EXPECT_EQ(sport.badge->font(), "Roboto-Italic.ttf");
        EXPECT_EQ(sport.badge->size(), style::Fonts::fontSizeBody1);
        // Both boxes are in stage coordinates, so they compare directly: the badge starts 2 units
        // below the row's top and wholly within its right half.
        const engine::Box badge = sport.badge->contentBounds(), row = sport.touch->contentBounds();
        EXPECT_NEAR(badge.top, row.top + 2, 1e-9);
        EXPECT_GT(badge.left, row.center().x);
    }
}

}  // namespace
}  // namespace velmora::testing

namespace velmora::testing {
namespace {

// Takes a snapshot of the scene's dump, keyed by name. It does not follow later changes, so the
// test below takes a new one after each action.
std::map<std::string, std::string> dumpOf(const engine::Scene& scene) {
    engine::ScreenDump dump;
    scene.dumpScreen(dump);
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : dump.lines()) values[key] = value;
    return values;
}

TEST(HomeDump, SaysWhatTheScreenHoldsAsTheUserChangesIt) {
    HomeFixture f;
    f.enterHome();
    auto d = dumpOf(f.home());
    EXPECT_EQ(d["theme"], std::to_string(f.ctx().c.indice()));
    EXPECT_EQ(d["selected"], "");
    EXPECT_EQ(d["themeOpen"], "false");
    EXPECT_EQ(d["menuOpen"], "false");
    EXPECT_EQ(d["appeared"], "true");
    EXPECT_EQ(d["rows"], "48");
    EXPECT_EQ(d["offset"], "0");

    f.tap(f.centreOf("appbar right more_vert touch"));
    // Read straight after the tap, before any time has passed, to catch the state between closed
    // and open.
    EXPECT_EQ(dumpOf(f.home())["menu"], "opening");
    f.advance(300);
    d = dumpOf(f.home());
    EXPECT_EQ(d["menuOpen"], "true");
    EXPECT_EQ(d["menu"], "open");
    f.tap(f.centreOf("appbar catcher"));
    f.advance(300);
    EXPECT_EQ(dumpOf(f.home())["menuOpen"], "false");

    f.tap(f.centreOf("appbar right palette touch"));
    f.advance(600);
    f.tap(f.centreOf("tema 4"));
    d = dumpOf(f.home());
    EXPECT_EQ(d["themeOpen"], "true");
    EXPECT_EQ(d["theme"], "4");
    EXPECT_EQ(d["popup"], "true");
    // The panel has had its 600 ms to slide in, so the back key can close it. A press during the
    // slide would have been ignored.
    f.back();
    f.advance(400);
    d = dumpOf(f.home());
    EXPECT_EQ(d["themeOpen"], "false");
    EXPECT_EQ(d["popup"], "false");

    f.home().scrollView()->setContentOffset(-1500);
    f.tap(f.rowCentre("Sport"));
    d = dumpOf(f.home());
    EXPECT_EQ(d["selected"], "Sport");
    // The offset is dumped as a whole number, without decimals.
    EXPECT_EQ(d["offset"], "-1500");
}

// On a narrow screen a long title wraps short of its count instead of running into it; where
// there is room, the title keeps the list's width less 118.
TEST(HomeRows, NoTitleLineReachesItsCount) {
    for (const char* device : {"iphone", "android-phone", "tablet"}) {
        SCOPED_TRACE(device);
        HomeFixture f(*platform::findDeviceProfile(device));
        f.enterHome();
        int wrappedShort = 0;
        for (const auto& row : f.home().list().rows()) {
            // Rows without a count have nothing for the title to run into.
            if (!row.countText) continue;
            const double titleRight = row.title->x() + row.title->measuredWidth();
            // The title's x is its left edge, but the count's x is its right edge, so the width is
            // subtracted here. A count 40 wide placed at 300 starts at 260, and with a gap of 10
            // the title could reach 250 at most.
            const double countLeft = row.countText->x() - row.countText->width();
            EXPECT_LE(titleRight, countLeft - screens::scene1::titleCountGap + 1e-6) << row.category;
            // Counts the titles that were narrowed. On the roomier devices this must stay zero, so
            // the shorter wrap is applied only where it is needed.
            if (row.title->wrapWidth() < f.area().actualWidth - 118) ++wrappedShort;
        }
        if (std::string_view(device) == "iphone") {
            const HomeRow* hard = f.home().list().find("Vita Difficile e sulle Difficoltà");
            ASSERT_TRUE(hard);
            EXPECT_LT(hard->title->wrapWidth(), f.area().actualWidth - 118);
            EXPECT_GT(hard->title->height(), 40);  // now on two lines
        } else {
            EXPECT_EQ(wrappedShort, 0);
        }
    }
}

// On a notched iPhone the list scrolls its last row clear of the home indicator; elsewhere it
// ends with the last row.
TEST(HomeRows, TheLastRowScrollsAboveTheHomeIndicator) {
    for (const char* device : {"iphone", "android-phone"}) {
        SCOPED_TRACE(device);
        HomeFixture f(*platform::findDeviceProfile(device));
        f.enterHome();
        auto list = engine::findByName(f.runtime().stage(), "home list");
        // A lookup by name gives a general display object. The cast yields null if the named
        // object is not a scroll view, and the assertion stops there before it is used.
        auto* view = dynamic_cast<engine::widgets::ScrollView*>(list.get());
        ASSERT_TRUE(view);
        // The 48 rows of 80 units make 3840, and the bottom inset is added on top. With an inset
        // of 0 the list ends exactly with its last row.
        EXPECT_NEAR(view->scrollHeight(), 48 * 80 + f.area().safeArea.bottom, 1e-9);
        if (std::string_view(device) == "iphone") {
            // Guards the test itself: with no inset in the iPhone profile, the height check above
            // would pass without proving anything.
            EXPECT_GT(f.area().safeArea.bottom, 40);
        }
    }
}

}  // namespace
}  // namespace velmora::testing
