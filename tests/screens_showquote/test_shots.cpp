// Pictures of the viewer in the states a user meets, written as PNG files so that they can be
// looked at: to $VELMORA_SHOT_DIR when set, else to a scratch folder.
#include "viewer_fixture.h"

#include "engine/image_io.h"
#include "screens/showquote/quote_actions.h"

#include <cstdlib>
#include <filesystem>

namespace velmora::testing {
namespace {

// The variable is looked up again at each call and its value is taken as it stands; the scratch
// folder is used when it is unset.
std::filesystem::path shotDir() {
    if (const char* dir = std::getenv("VELMORA_SHOT_DIR")) return dir;
    return std::filesystem::temp_directory_path() / "velmora-shots";
}

void shoot(UiFixture& f, const std::string& name) {
    std::filesystem::create_directories(shotDir());
    const auto file = shotDir() / (name + ".png");
    const auto status = f.runtime().saveScreenshot(file);
    // A fatal assertion in a helper leaves only the helper, so the calling test goes on to its
    // next picture. It also keeps file_size from throwing on a file that was not written.
    ASSERT_TRUE(status.ok()) << status.error;
    // A nearly blank frame compresses to very little as PNG, so a floor on the size catches a
    // picture with nothing drawn in it.
    EXPECT_GT(std::filesystem::file_size(file), 10000u) << file;
}

void openAt(ViewerFixture& f, std::int64_t id) {
    services::SceneParams p;
    p.myType = 3;
    p.id = id;
    p.category = "Velmora";
    f.open(app::searchScene, p);
    f.advance(7000);  // past the first-run hint
}

TEST(ViewerShots, ShortLongAndAuthorlessQuotesOnEachProfile) {
    for (const char* id : {"android-phone", "iphone", "tablet"}) {
        ViewerFixture f(profile(id));
        openAt(f, 1);
        shoot(f, std::string("viewer-short-") + id);
        openAt(f, 1384);
        shoot(f, std::string("viewer-longest-") + id);
        openAt(f, 17);
        shoot(f, std::string("viewer-no-author-") + id);
    }
}

TEST(ViewerShots, BackgroundsWithTheirColours) {
    ViewerFixture f;
    openAt(f, 285);
    for (int n : {1, 2, 4, 15, 60, 135, 140, 146}) {
        f.card().applyBackground(n);
        shoot(f, "viewer-background-" + std::to_string(n));
    }
}

TEST(ViewerShots, EveryFont) {
    ViewerFixture f;
    openAt(f, 285);
    for (int i = 0; i < 18; ++i) {
        // The picture is taken before the step to the next font, so number 1 is the font the
        // viewer opened with and number 18 is the one reached after 17 steps.
        shoot(f, "viewer-font-" + std::to_string(i + 1));
        f.viewer().nextFont();
    }
}

TEST(ViewerShots, FirstRunHintAndEmptyFavourites) {
    ViewerFixture f;
    f.openCategory(2, "Preferite");
    // With the 200 ms inside open this makes 1800 ms, well short of the wait in openAt, so the
    // hint is still on the screen.
    f.advance(1600);
    shoot(f, "viewer-hint-favourites-empty");
}

TEST(ViewerShots, ActionsSharePickerAndNotices) {
    for (const char* id : {"android-phone", "iphone", "tablet"}) {
        ViewerFixture f(profile(id));
        // The mark is written before the viewer opens, so whatever it reads on entry already
        // includes the favourite.
        f.favourite({285});
        openAt(f, 285);
        const std::string d = id;
        shoot(f, "viewer-icons-" + d);
        f.tap(f.centreOf("share"));
        f.advance(300);
        shoot(f, "viewer-share-open-" + d);
        f.tap(f.centreOf("copy"));
        f.advance(900);
        shoot(f, "viewer-copy-notice-" + d);
        // Waits out the copy notice, so that the next picture shows one notice and not two.
        f.advance(4000);
        f.tap(f.centreOf("author"));
        f.advance(450);
        shoot(f, "viewer-author-notice-" + d);
        f.advance(4000);
        f.tap(f.centreOf("save"));
        f.advance(450);
        shoot(f, "viewer-save-notice-" + d);
        f.advance(4000);
        f.tap(f.centreOf("background"));
        f.advance(300);
        shoot(f, "viewer-picker-top-" + d);
        auto view = f.viewer().state().picker->list()->view();
        const auto c = view->contentBounds().center();
        f.drag({c.x, c.y + 200}, {c.x, c.y - 100}, 10);
        f.advance(400);
        shoot(f, "viewer-picker-middle-" + d);
        // Offsets run from 0 at the top down to a negative minimum, so the minimum is the end of
        // the list.
        view->setContentOffset(view->minOffset());
        f.advance(3000);
        shoot(f, "viewer-picker-bottom-" + d);
    }
}

// The shared picture and the gallery's copy, as PNGs beside the screen they came from.
TEST(ViewerShots, SharedAndSavedPictures) {
    ViewerFixture f;
    openAt(f, 285);
    f.card().applyBackground(15);
    shoot(f, "viewer-before-pictures");
    ASSERT_TRUE(screens::showquote::renderSharePicture(f.ctx(), *f.card().layer()));
    f.tap(f.centreOf("save"));
    f.advance(40);
    ASSERT_EQ(f.os().gallery().saved().size(), 1u);
    const auto shared = f.ctx().os.files.path("share_velmora.jpeg", platform::Directory::Temporary);
    // Both pictures are loaded from the files the viewer wrote and encoded again as PNG, so they
    // can be compared with the screen shot taken before them.
    for (const auto& [file, name] : {std::pair{*shared, "viewer-shared-picture"},
                                     std::pair{f.os().gallery().saved()[0], "viewer-gallery-picture"}}) {
        auto picture = f.runtime().images().load(file.string());
        ASSERT_TRUE(picture) << file;
        std::filesystem::create_directories(shotDir());
        EXPECT_TRUE(engine::saveSurface(*picture, shotDir() / (std::string(name) + ".png"), engine::ImageFormat::Png).ok());
    }
}

}  // namespace
}  // namespace velmora::testing
