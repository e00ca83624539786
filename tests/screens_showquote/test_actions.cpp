// The viewer's actions as the platform sees them: the copied text, the shared picture file, the
// card in the gallery, the viewer's rate action per store and the permission request; and the
// background picker's grid and page steps.
#include "viewer_fixture.h"

#include "screens/showquote/picker_grid.h"
#include "screens/showquote/quote_actions.h"
#include "services/sharing.h"

#include <filesystem>

namespace velmora::testing {
namespace {

using namespace screens::showquote;

TEST(CopyText, TheAuthorJoinsWithADashOnlyWhenThereIsOne) {
    EXPECT_EQ(copiedText("Vivi.", "Seneca"), "Vivi.-Seneca");
    EXPECT_EQ(copiedText("Vivi.", ""), "Vivi.");
}

TEST(SharePicture, TwoSharesLeaveOneFileShowingTheCard) {
    ViewerFixture f;
    f.openCategory(3, "Tutte le frasi");
    const auto file = *f.ctx().os.files.path("share_velmora.jpeg", platform::Directory::Temporary);
    const auto dir = file.parent_path();
    ASSERT_TRUE(renderSharePicture(f.ctx(), *f.card().layer()));
    const auto firstTime = std::filesystem::last_write_time(file);
    f.card().applyBackground(4);
    ASSERT_TRUE(renderSharePicture(f.ctx(), *f.card().layer()));
    int pictures = 0;
    // Matching only the start of the name also counts a second picture saved under a varied name,
    // such as one with a number added.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("share_velmora", 0) == 0) ++pictures;
    EXPECT_EQ(pictures, 1);
    // Not older, rather than strictly newer: two quick writes can share a time stamp where the
    // file system's clock is coarse.
    EXPECT_GE(std::filesystem::last_write_time(file), firstTime);
    // A JPEG as large as the card on screen.
    auto picture = f.runtime().images().load(file.string());
    ASSERT_TRUE(picture);
    // Scene units times the area's scale give pixels; the 2 pixels of play below absorb rounding.
    const double side = f.card().geometry().side * f.area().scale;
    EXPECT_NEAR(picture->w, side, 2);
    EXPECT_NEAR(picture->h, side, 2);
}

TEST(SaveToGallery, TheCardsAreaGoesToTheGallery) {
    ViewerFixture f;
    f.openCategory(3, "Tutte le frasi");
    const auto& g = f.card().geometry();
    ASSERT_TRUE(saveAreaToGallery(f.ctx(), engine::Box::fromSize(g.x - g.side / 2, g.top(), g.side, g.side)));
    ASSERT_EQ(f.os().gallery().saved().size(), 1u);
    auto picture = f.runtime().images().load(f.os().gallery().saved()[0].string());
    ASSERT_TRUE(picture);
    EXPECT_NEAR(picture->w, g.side * f.area().scale, 2);
}

TEST(ViewerRate, SetsRateAtOnceAndOpensTheStoresPage) {
    struct Case {
        const char* platform;
        const char* store;
        bool ratingPage;
    };
    // Two cases share the android platform and differ only in store, so a choice made by platform
    // alone would fail one of them.
    for (const Case& c : {Case{"ios", "apple", true}, Case{"android", "google", true}, Case{"android", "amazon", false}}) {
        SCOPED_TRACE(c.store);
        ViewerFixture f;
        f.setBuild(c.platform, c.store);
        f.os().store().setCanShowRatingPage(false);  // not asked: the page is shown regardless
        f.os().clock().setNow(1700000000);
        viewerRateApp(f.ctx());
        const auto rate = f.ctx().vars().getString(app::varRate);
        ASSERT_TRUE(rate);
        if (std::string(c.store) == "apple")
            EXPECT_EQ(*rate, "1700000000");
        else
            EXPECT_EQ(*rate, f.os().system().appVersion());
        // Comparing the whole list also rules out a query before the page call or a second call
        // after it.
        std::vector<std::string> storeCalls;
        for (const auto& call : f.os().calls().of("store")) storeCalls.push_back(call.name);
        // The page is asked for without first asking whether it can be shown.
        EXPECT_EQ(storeCalls, c.ratingPage ? std::vector<std::string>{"showRatingPage"}
                                           : std::vector<std::string>{"openAppPage"});
    }
}

TEST(ViewerBar, TheBellOnlyWhereRemindersCanBeSent) {
    for (const auto& [device, bell] : {std::pair{"android-phone", true}, std::pair{"iphone", true},
                                       std::pair{"android-old", false}}) {
        SCOPED_TRACE(device);
        ViewerFixture f(profile(device));
        f.openCategory(3, "Tutte le frasi");
        EXPECT_EQ(static_cast<bool>(f.named("appbar right notification")), bell);
        // The menu icon is expected on each profile, so a missing bell cannot come from a bar that
        // was not built.
        EXPECT_TRUE(f.named("appbar right more_vert"));
    }
}

TEST(NotificationPermission, AskedOnAndroid33FromTheFifthRun) {
    struct Case {
        const char* platform;
        std::optional<int> api;
        int runs;
        bool asked;
    };
    // The cases sit on both sides of each limit: API 33 against 32, and run 5 against 4. iOS has
    // no API level and is not asked even at run 9.
    for (const Case& c : {Case{"android", 33, 5, true}, Case{"android", 34, 9, true}, Case{"android", 33, 4, false},
                          Case{"android", 32, 9, false}, Case{"ios", std::nullopt, 9, false}}) {
        SCOPED_TRACE(std::string(c.platform) + " " + std::to_string(c.api.value_or(0)) + " " + std::to_string(c.runs));
        ViewerFixture f;
        f.setBuild(c.platform, c.platform == std::string("ios") ? "apple" : "google");
        f.os().permissions().setApiLevel(c.api);
        f.ctx().vars().set(app::varCantidadVecesAbierta, std::int64_t{c.runs});
        requestNotificationPermission(f.ctx());
        // The size comes first because back() on an empty list is undefined. Only the last call
        // must be the request; earlier calls in the group are let through.
        EXPECT_EQ(f.os().calls().of("permissions").size() > 0 &&
                      f.os().calls().of("permissions").back().name == "request",
                  c.asked);
    }
}

TEST(PickerGrid, ColumnsGapsAndTheFirstItem) {
    const struct {
        double width;
        int columns;
        double gap;
    } cases[] = {{768, 5, 3}, {576, 3, 31.5}, {473.16, 3, 5.79}, {150, 1, 0}, {100, 1, 0}};
    // Items are 150 wide and the spare width is split into one gap more than there are columns:
    // 576 holds 3, and the 126 left over makes 4 gaps of 31.5. Below 150 there is still one
    // column, with a gap of 0 and not a negative one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const PickerGrid g = pickerGrid(c.width);
        EXPECT_EQ(g.columns, c.columns);
        EXPECT_NEAR(g.gap, c.gap, 0.01);
    }
    const PickerGrid g = pickerGrid(768);
    // The expected 78 is the gap of 3 plus half of 150, and 91 is 16 above plus 75. Item 5 starts
    // the second row, 150 + 16 = 166 lower.
    EXPECT_DOUBLE_EQ(g.x(0), 78);
    EXPECT_DOUBLE_EQ(g.y(0), 91);
    EXPECT_DOUBLE_EQ(g.x(4), 768 - 78);
    EXPECT_DOUBLE_EQ(g.x(5), 78);
    EXPECT_DOUBLE_EQ(g.y(5), 91 + 166);
    // 152 items in 31 rows: the last bottom edge, the inset and 20.
    EXPECT_DOUBLE_EQ(g.contentHeight(152, 34), 16 + 30 * 166 + 150 + 34 + 20);
}

TEST(PickerPages, TheArrowsStepAPageOrStopExactlyAtTheEnds) {
    const double page = 900, content = 5000;
    EXPECT_DOUBLE_EQ(pageUpOffset(-2000, page), -1100);
    EXPECT_DOUBLE_EQ(pageUpOffset(-800, page), 0);
    EXPECT_DOUBLE_EQ(pageUpOffset(-900, page), 0);
    EXPECT_DOUBLE_EQ(pageDownOffset(0, page, content), -900);
    // Offsets run from 0 at the top to page - content, here -4100, at the end. A full step from
    // -3500 would reach -4400, so it stops at -4100.
    EXPECT_DOUBLE_EQ(pageDownOffset(-3500, page, content), page - content);
    EXPECT_DOUBLE_EQ(pageDownOffset(page - content, page, content), page - content);
    // Content shorter than the page gives a positive page - content, 400 here, yet the offset must
    // stay 0.
    EXPECT_DOUBLE_EQ(pageDownOffset(0, page, 500), 0);
}

}  // namespace
}  // namespace velmora::testing
