// The games panel: the store rules of each build, the two orderings, its close paths and the
// back-key slot, and touches that scroll rather than open a game.
#include "services/ui/clear_popup.h"
#include "screens/common/games_panel.h"
#include "support/ui_fixture.h"
#include "tests/engine/pixels.h"

#include <gmock/gmock.h>

namespace velmora::testing {
namespace {

using services::ui::GameEntry;

constexpr const char* kOops = "Oops!";
// The two messages differ only in the final full stop, and the test compares them exactly. The
// version with the stop belongs to the builds whose store popup is unavailable; the version
// without it belongs to builds that have no link, or whose link fails to open.
constexpr const char* kWithStop = "Nous avons un problème inattendu. Veuillez réessayer plus tard.";
constexpr const char* kWithoutStop = "Nous avons un problème inattendu. Veuillez réessayer plus tard";

// One row of the table: the fields up to urlOpens set up the build, and the last four say what
// must come of it. A null pointer means that this outcome must not happen, and each row below sets
// just one of the four.
struct StoreCase {
    // Becomes part of the test's name, so it has to be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    const char* platform;
    const char* store;
    bool simulator;
    bool popupAvailable;
    // Only matters where a link is tried: with false, the storeless Android row expects no opened
    // link and an alert in its place.
    bool urlOpens;
    // What happens: a popup for the Android package or the Apple id, a link opened, or an alert.
    const char* popupAndroid;
    const char* popupApple;
    const char* link;
    const char* alert;
};

// The first entry of the games table. The package name and Apple id in the rows below are this
// game's, so putting another entry first breaks those rows.
const GameEntry& sudoku() { return services::ui::games[0]; }

class GameStoreRules : public ::testing::TestWithParam<StoreCase> {};

// The build and the two fake services are set before openGame runs. Afterwards all three records
// are checked, popups, links and alerts, including those that must be empty, so a second,
// unexpected outcome fails the row too.
TEST_P(GameStoreRules, PerBuild) {
    const StoreCase c = GetParam();
    UiFixture f;
    f.setBuild(c.platform, c.store, c.simulator);
    f.os().store().setCanShowStorePopup(c.popupAvailable);
    f.os().url().setOpens(c.urlOpens);

    screens::openGame(f.ctx(), sudoku());

    const auto& popups = f.os().store().storePopupsShown();
    if (c.popupAndroid || c.popupApple) {
        // ASSERT leaves the test here if the count is wrong, since popups[0] must not be read from
        // an empty list.
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].androidPackageName, c.popupAndroid ? c.popupAndroid : "");
        EXPECT_EQ(popups[0].iOSAppId, c.popupApple ? c.popupApple : "");
    } else {
        EXPECT_TRUE(popups.empty());
    }
    if (c.link)
        EXPECT_THAT(f.os().url().opened(), ::testing::ElementsAre(c.link));
    else
        EXPECT_TRUE(f.os().url().opened().empty());
    const auto& alerts = f.os().alerts().history();
    if (c.alert) {
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, kOops);
        EXPECT_EQ(alerts[0].message, c.alert);
        EXPECT_THAT(alerts[0].buttons, ::testing::ElementsAre("OK"));
    } else {
        EXPECT_TRUE(alerts.empty());
    }
}

constexpr const char* kPlayPage = "https://play.google.com/store/apps/details?id=com.velmora.games.sudoku";

// A missing popup leads to the alert and not to the web page; only the storeless Android build
// opens a link. The simulator rows name a store that does not match the platform, to show that the
// platform alone decides there: android with amazon still gets the Google popup.
INSTANTIATE_TEST_SUITE_P(
    Builds, GameStoreRules,
    ::testing::Values(
        StoreCase{"android_google", "android", "google", false, true, true, "com.velmora.games.sudoku", nullptr, nullptr, nullptr},
        StoreCase{"android_google_no_popup", "android", "google", false, false, true, nullptr, nullptr, nullptr, kWithStop},
        StoreCase{"ios_apple", "ios", "apple", false, true, true, nullptr, "6739201101", nullptr, nullptr},
        StoreCase{"ios_apple_no_popup", "ios", "apple", false, false, true, nullptr, nullptr, nullptr, kWithStop},
        StoreCase{"android_amazon_has_no_link", "android", "amazon", false, true, true, nullptr, nullptr, nullptr, kWithoutStop},
        StoreCase{"android_storeless_opens_page", "android", "none", false, true, true, nullptr, nullptr, kPlayPage, nullptr},
        StoreCase{"android_storeless_page_fails", "android", "none", false, true, false, nullptr, nullptr, nullptr, kWithoutStop},
        StoreCase{"desktop_has_no_link", "linux", "none", false, true, true, nullptr, nullptr, nullptr, kWithoutStop},
        StoreCase{"simulator_android_counts_as_google", "android", "amazon", true, true, true, "com.velmora.games.sudoku", nullptr, nullptr, nullptr},
        StoreCase{"simulator_ios_counts_as_apple", "ios", "google", true, true, true, nullptr, "6739201101", nullptr, nullptr}),
    [](const ::testing::TestParamInfo<StoreCase>& p) { return std::string(p.param.name); });

TEST(Games, EachPlatformHasItsOrdering) {
    services::AppWide onIos, onAndroid;
    onIos.platform = services::platformIos;
    onAndroid.platform = services::platformAndroid;
    const auto ios = services::ui::gamesFor(onIos);
    const auto android = services::ui::gamesFor(onAndroid);
    EXPECT_EQ(ios.size(), 8u);
    EXPECT_EQ(android.size(), 12u);
    // A set drops repeats, so a package listed twice would leave fewer than 12 names here even
    // though the list itself has 12 entries.
    std::set<std::string_view> seen;
    for (const auto& g : android) seen.insert(g.androidPackageName);
    EXPECT_EQ(seen.size(), 12u);  // every game once
    // Runs over the whole table, not one platform's ordering, so a new entry needs a "game_" icon
    // and a ten-character Apple id such as 6739201101.
    for (const auto& g : services::ui::games) {
        EXPECT_EQ(g.icon.substr(0, 5), "game_");
        EXPECT_EQ(g.appleId.size(), 10u);
    }
}

// A screen that follows the back-key convention.
class PanelHost {
public:
    explicit PanelHost(UiFixture& f) : m_f(f) {}
    // A true result means that a popup took the press, so the screen must not act on it as well.
    // Only a press that finds the slot empty is counted.
    void back() {
        if (services::ui::callClearPopup(m_f.ctx().myModules.clearPopup)) return;
        ++screenBacks;
    }
    int screenBacks = 0;

private:
    UiFixture& m_f;
};

// Centres the panel on the visible box and gives it the box's full size, so it covers the whole
// visible screen; the touch and pixel tests below depend on that.
std::shared_ptr<screens::GamesPanel> openPanel(UiFixture& f) {
    const auto box = f.area().visibleBox();
    return screens::mostrarJuegos(f.ctx(), box.center().x, box.center().y, box.width(), box.height());
}

TEST(GamesPanel, TheBackKeyClosesItAndTheNextBackActsOnTheScreen) {
    UiFixture f;
    PanelHost host(f);
    auto panel = openPanel(f);
    ASSERT_TRUE(f.ctx().myModules.clearPopup);
    // Held separately because the panel gives up its group once it has closed, and the test still
    // has to look at the group after its removal.
    auto group = panel->group();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->parent(), &f.runtime().scenes().current()->view());

    // The slot is emptied at once, while the group is still fading: at 30 ms its alpha lies
    // between 0 and 1, and by 70 ms it is gone. The second press therefore reaches the screen.
    host.back();
    EXPECT_EQ(host.screenBacks, 0);
    EXPECT_FALSE(f.ctx().myModules.clearPopup);
    f.advance(30);
    EXPECT_GT(group->alpha(), 0);
    EXPECT_LT(group->alpha(), 1);
    f.advance(40);
    EXPECT_TRUE(group->isRemoved());

    host.back();
    EXPECT_EQ(host.screenBacks, 1);
}

TEST(GamesPanel, TheCrossClosesItAndAGameOpensOnRelease) {
    UiFixture f;
    auto panel = openPanel(f);
    const engine::Point game = f.centreOf("game Sudoku Sereno");
    f.tap(game);
    EXPECT_EQ(f.os().store().storePopupsShown().size(), 1u);

    // A vertical move of more than 10 hands the touch to the list: it scrolls, nothing opens.
    f.drag(f.centreOf("game Scacchi Zen"), {game.x, game.y - 200}, 6);
    EXPECT_EQ(f.os().store().storePopupsShown().size(), 1u);
    // A negative offset means that the content has moved up, following the finger.
    EXPECT_LT(panel->list()->contentOffset(), 0);

    // The cross acts within its width of where the touch began.
    const engine::Point cross = f.centreOf("games close");
    f.down(cross);
    // A release 49 below the start is already too far away, so the panel stays open.
    f.move({cross.x, cross.y + 49});
    f.up({cross.x, cross.y + 49});
    EXPECT_TRUE(panel->isOpen());
    // The panel counts as closed from the release on, though its group goes only when the fade has
    // ended.
    f.tap(cross);
    EXPECT_FALSE(panel->isOpen());
    f.advance(100);
    EXPECT_FALSE(panel->group());
}

TEST(GamesPanel, TakesEveryTouchOverTheScreenBelow) {
    UiFixture f;
    int below = 0;
    auto under = f.runtime().scenes().current()->view().add<engine::Rect>(f.area().actualWidth, f.area().actualHeight);
    under->setPosition(f.area().centre().x, f.area().centre().y);
    // Counts every phase of a touch, so zero at the end means that not even the start of one got
    // through.
    under->setTouchListener([&below](engine::TouchEvent&) {
        ++below;
        return true;
    });
    // The returned pointer is dropped, so the test also relies on the panel staying up without it.
    openPanel(f);
    f.tap({40, 120});
    f.tap({f.area().centre().x, 950});
    EXPECT_EQ(below, 0);
}

// Nothing of the screen below shows through the panel, and the status bar keeps its dark band.
TEST(GamesPanel, HidesTheScreenBelowAndKeepsTheStatusBarDark) {
    UiFixture f;
    f.ctx().myModules.includeStatusBar = true;
    auto under = f.runtime().scenes().current()->view().add<engine::Rect>(f.area().actualWidth, f.area().actualHeight);
    under->setPosition(f.area().centre().x, f.area().centre().y);
    // Black, so that any gap or translucency in the panel pulls a channel below the 255 expected
    // further down.
    under->setFillColor({0, 0, 0, 1});
    openPanel(f);
    auto shot = f.runtime().screenshot();
    ASSERT_TRUE(shot);
    const auto& area = f.area();
    const auto px = [&](double x, double y) {
        const engine::Point p = area.toPixels({x, y});
        return enginetest::pixelAt(*shot, static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The y at which the status bar ends; the first probe lies 10 below it.
    const double bandTop = area.originY + area.statusBarHeight;
    // Beside the heading, and in the list between the icons: the backdrop's own white.
    for (const engine::Point p : {engine::Point{area.originX + 6, bandTop + 10}, engine::Point{area.centre().x, area.centre().y}}) {
        const auto c = px(p.x, p.y);
        EXPECT_EQ(c.r, 255);
        EXPECT_EQ(c.g, 255);
        EXPECT_EQ(c.b, 255);
    }
    const auto status = px(area.originX + 4, area.originY + area.statusBarHeight / 2);
    // Channels cannot be negative, so a sum of 0 means that all three are 0.
    EXPECT_EQ(status.r + status.g + status.b, 0);
}

}  // namespace
}  // namespace velmora::testing
