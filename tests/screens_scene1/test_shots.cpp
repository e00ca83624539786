// Pictures of the home screen in the states a user meets, written as PNG files so that they can
// be looked at: to $VELMORA_SHOT_DIR when set, else to a scratch folder.
#include "platform/alert_queue.h"
#include "screens_scene1/home_fixture.h"
#include "simulator/system_ui/alert_panel.h"

#include <cstdlib>
#include <filesystem>

namespace velmora::testing {
namespace {

std::filesystem::path shotDir() {
    if (const char* dir = std::getenv("VELMORA_SHOT_DIR")) return dir;
    return std::filesystem::temp_directory_path() / "velmora-shots";
}

// Judges a picture by its size on disk alone, more than 10000 bytes; what it shows is left to the
// eye. A failed save ends this helper but not the test that called it.
void shoot(UiFixture& f, const std::string& name) {
    std::filesystem::create_directories(shotDir());
    const auto file = shotDir() / (name + ".png");
    const auto status = f.runtime().saveScreenshot(file);
    ASSERT_TRUE(status.ok()) << status.error;
    EXPECT_GT(std::filesystem::file_size(file), 10000u) << file;
}

TEST(HomeShots, HomeOnEachProfile) {
    for (const char* id : {"android-phone", "iphone", "tablet"}) {
        HomeFixture f(profile(id));
        f.enterHome();
        shoot(f, std::string("home-") + id);
    }
}

TEST(HomeShots, ThemesScrollingAndPanels) {
    HomeFixture f;
    f.enterHome();
    // Theme 7, the list flicked to its middle, a row selected.
    f.ctx().c.setIndice(7);
    // Entering the scene again after the index changes, and flushing, lets the pictures that
    // follow show the new theme.
    f.runtime().scenes().gotoScene(app::homeScene);
    f.runtime().flush();
    auto list = f.home().scrollView();
    f.drag({300, 800}, {300, 300}, 6);
    // A short wait catches the list soon after the flick. The 3000 ms after the picture let it
    // come to rest before offsets are set by hand.
    f.advance(120);
    shoot(f, "home-theme7-scrolling");
    f.advance(3000);
    // Offsets run from 0 at the top down to the negative minOffset() at the bottom, so half of
    // minOffset() is the middle.
    list->setContentOffset(list->minOffset() / 2);
    f.home().list().select(*f.home().list().find("Sport"));
    shoot(f, "home-theme7-middle");
    list->setContentOffset(list->minOffset());
    shoot(f, "home-theme7-bottom");
    list->setContentOffset(0);

    f.ctx().c.setIndice(2);
    f.runtime().scenes().gotoScene(app::homeScene);
    f.runtime().flush();
    f.tap(f.centreOf("appbar right more_vert touch"));
    f.advance(400);
    shoot(f, "home-menu-open");
    // This tap and the wait put the menu away, so that the palette button is pressed from the
    // plain home screen.
    f.tap({100, 900});
    f.advance(400);

    f.tap(f.centreOf("appbar right palette touch"));
    f.advance(700);
    shoot(f, "home-theme-panel");
    f.back();
    f.advance(500);

    f.tap(f.centreOf("appbar right more_vert touch"));
    f.advance(400);
    f.tap(f.centreOf("appbar menu item games"));
    f.advance(400);
    shoot(f, "games-panel");
}

TEST(HomeShots, ThemePickerWideAndNarrow) {
    for (const char* id : {"tablet", "iphone"}) {
        HomeFixture f(profile(id));
        f.enterHome();
        f.tap(f.centreOf("appbar right palette touch"));
        f.advance(700);
        shoot(f, std::string("theme-picker-") + id);
    }
}

// The queue is declared before the fixture and the panel because both are handed it; locals are
// destroyed in reverse order, so it outlives them.
TEST(HomeShots, TheExitQuestion) {
    platform::AlertQueue alerts;
    HomeFixture f(profile("android-phone"), &alerts);
    simulator::AlertPanel panel(f.runtime(), alerts);
    f.enterHome();
    f.back();
    // The panel is updated by hand here, after the back key has queued its question and before the
    // picture is taken.
    panel.update();
    f.advance(100);
    ASSERT_TRUE(alerts.shown());
    shoot(f, "home-exit-question");
}

}  // namespace
}  // namespace velmora::testing
