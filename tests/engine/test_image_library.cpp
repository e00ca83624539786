// Decoded photos are shared while shown and otherwise kept only within the library's budget.
#include "engine/image_library.h"

#include "engine/image_io.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Drives an ImageLibrary through its public calls and judges it by decodes(), keptBytes() and
// whether two loads return the same surface pointer. A test keeps or drops the returned SurfacePtr
// to make a picture held or unheld, and sets the byte budget to control how much unheld data may
// stay. Registered names and absent files follow, where forget() makes the library drop its
// remembered answer.
std::string photo(int n) { return "assets/img" + std::to_string(n) + ".jpg"; }

TEST(ImageLibrary, KeepsOnlyItsBudgetOfPicturesNobodyHolds) {
    // Four bytes a pixel at 1024 by 1024 is 4,194,304 bytes, so the budget below has room for two
    // such photos.
    constexpr std::size_t photoBytes = 1024u * 1024u * 4u;
    ImageLibrary images(VELMORA_TEST_RESOURCE_DIR, 2 * photoBytes);
    // The returned pointer is dropped at once, so no picture is held when the next one loads.
    for (int n = 1; n <= 12; ++n) ASSERT_TRUE(images.load(photo(n))) << n;
    EXPECT_EQ(images.decodes(), 12u);
    EXPECT_LE(images.keptBytes(), 2 * photoBytes);

    images.load(photo(12));  // among the two most recent: no decode
    EXPECT_EQ(images.decodes(), 12u);
    images.load(photo(1));  // long out of the budget: decoded again
    EXPECT_EQ(images.decodes(), 13u);
}

TEST(ImageLibrary, AStillScreenKeepsOnlyWhatIsShown) {
    ImageLibrary images(VELMORA_TEST_RESOURCE_DIR);
    SurfacePtr shown = images.load(photo(1));
    images.load(photo(2));
    ASSERT_GT(images.keptBytes(), 0u);
    images.releaseUnheld();
    // Zero is reached while `shown` is still alive, so a held picture does not count towards the
    // kept bytes.
    EXPECT_EQ(images.keptBytes(), 0u);
    EXPECT_EQ(images.load(photo(1)).get(), shown.get()) << "what is shown stays shared";
    EXPECT_EQ(images.decodes(), 2u);
    images.load(photo(2));
    EXPECT_EQ(images.decodes(), 3u) << "what nobody held is decoded again";
}

TEST(ImageLibrary, APictureStillHeldElsewhereIsSharedNotDecodedAgain) {
    // With a budget of 0, only the reference in `shown` can keep photo 1 available for sharing.
    ImageLibrary images(VELMORA_TEST_RESOURCE_DIR, 0);
    SurfacePtr shown = images.load(photo(1));
    for (int n = 2; n <= 4; ++n) images.load(photo(n));
    EXPECT_EQ(images.load(photo(1)).get(), shown.get());
    // Photos 1 to 4 were decoded once each; the repeated load of photo 1 added nothing.
    EXPECT_EQ(images.decodes(), 4u);
    shown.reset();
    for (int n = 2; n <= 3; ++n) images.load(photo(n));
    images.load(photo(1));
    EXPECT_GT(images.decodes(), 4u) << "once nothing holds it, it is not kept beyond the budget";
}

TEST(ImageLibrary, RegisteredPicturesStayUntilForgotten) {
    ImageLibrary images(VELMORA_TEST_RESOURCE_DIR, 0);
    // The test keeps no reference to this surface, so it outlasts the loads below only because
    // registered pictures are exempt from the zero budget.
    images.put("capture:card", newArgbSurface(64, 64));
    for (int n = 1; n <= 3; ++n) images.load(photo(n));
    EXPECT_TRUE(images.load("capture:card"));
    images.forget("capture:card");
    EXPECT_FALSE(images.load("capture:card"));
}

// A file still on its way (a browser page fetches it): its stand-in is drawn, without a warning
// each time, until the file comes and is forgotten; then the file is read, even after a failure.
TEST(ImageLibrary, AMissingFileShowsItsStandInUntilTheFileComes) {
    testsupport::TempDir dir;
    const std::string file = (dir.path() / "img7.png").string();
    SurfacePtr real = newArgbSurface(8, 8);
    SDL_FillRect(real.get(), nullptr, 0xff0000ffu);

    ImageLibrary images(VELMORA_TEST_RESOURCE_DIR);
    bool pending = false;
    EXPECT_FALSE(images.load(file)) << "no stand-in: nothing";
    ASSERT_TRUE(saveSurface(*real, file, ImageFormat::Png).ok());
    EXPECT_FALSE(images.loadOrRequest(file, pending)) << "a failed file is not tried on every frame";
    images.forget(file);
    SurfacePtr came = images.load(file);
    ASSERT_TRUE(came) << "forgotten, it is read again";
    EXPECT_EQ(came->w, 8);

    std::filesystem::remove(file);
    images.forget(file);
    int asked = 0;
    images.setStandIn([&](const std::string& path) {
        ++asked;
        return path == file ? newArgbSurface(2, 16) : nullptr;
    });
    SurfacePtr standIn = images.load(file);
    ASSERT_TRUE(standIn);
    EXPECT_EQ(standIn->w, 2);
    EXPECT_EQ(images.load(file).get(), standIn.get()) << "kept as the file's picture meanwhile";
    // Checked before the load of other.png, which can call the callback again.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(images.load((dir.path() / "other.png").string())) << "no stand-in for that one";

    ASSERT_TRUE(saveSurface(*real, file, ImageFormat::Png).ok());
    images.forget(file);
    came = images.load(file);
    ASSERT_TRUE(came);
    EXPECT_EQ(came->w, 8) << "the file, once come";
}

}  // namespace
}  // namespace engine
