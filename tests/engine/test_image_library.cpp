// Decoded photos are shared while shown and otherwise kept only within the library's budget.
#include "engine/image_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::string photo(int n) { return "assets/img" + std::to_string(n) + ".jpg"; }

// The budget is two pictures of 1024 by 1024 at 4 bytes a pixel, 8 MiB in all. Twelve different
// photos give twelve decodes, and the returned pointers are dropped at once, so only the budget
// decides what stays.
TEST(ImageLibrary, KeepsOnlyItsBudgetOfPicturesNobodyHolds) {
    constexpr std::size_t photoBytes = 1024u * 1024u * 4u;
    ImageLibrary images(VELMORA_TEST_RESOURCE_DIR, 2 * photoBytes);
    for (int n = 1; n <= 12; ++n) ASSERT_TRUE(images.load(photo(n))) << n;
    EXPECT_EQ(images.decodes(), 12u);
    EXPECT_LE(images.keptBytes(), 2 * photoBytes);

    images.load(photo(12));  // among the two most recent: no decode
    EXPECT_EQ(images.decodes(), 12u);
    images.load(photo(1));  // long out of the budget: decoded again
    EXPECT_EQ(images.decodes(), 13u);
}

// Photo 1 is held by shown while photo 2's pointer is dropped. The kept bytes fall to 0 although
// photo 1 is still alive, so finding it again must not depend on the budget.
TEST(ImageLibrary, AStillScreenKeepsOnlyWhatIsShown) {
    ImageLibrary images(VELMORA_TEST_RESOURCE_DIR);
    SurfacePtr shown = images.load(photo(1));
    images.load(photo(2));
    ASSERT_GT(images.keptBytes(), 0u);
    images.releaseUnheld();
    EXPECT_EQ(images.keptBytes(), 0u);
    EXPECT_EQ(images.load(photo(1)).get(), shown.get()) << "what is shown stays shared";
    // One decode for each photo so far: the second load of photo 1 added none.
    EXPECT_EQ(images.decodes(), 2u);
    images.load(photo(2));
    EXPECT_EQ(images.decodes(), 3u) << "what nobody held is decoded again";
}

TEST(ImageLibrary, APictureStillHeldElsewhereIsSharedNotDecodedAgain) {
    ImageLibrary images(VELMORA_TEST_RESOURCE_DIR, 0);
    SurfacePtr shown = images.load(photo(1));
    for (int n = 2; n <= 4; ++n) images.load(photo(n));
    EXPECT_EQ(images.load(photo(1)).get(), shown.get());
    EXPECT_EQ(images.decodes(), 4u);
    shown.reset();
    // These loads come in between so that photo 1 is not the latest picture when it is asked for
    // again.
    for (int n = 2; n <= 3; ++n) images.load(photo(n));
    images.load(photo(1));
    EXPECT_GT(images.decodes(), 4u) << "once nothing holds it, it is not kept beyond the budget";
}

// With a budget of 0 a loaded photo is not kept for its own sake, yet the picture put in by name
// outlives three loads. Only forget ends that, and load then returns null.
TEST(ImageLibrary, RegisteredPicturesStayUntilForgotten) {
    ImageLibrary images(VELMORA_TEST_RESOURCE_DIR, 0);
    images.put("capture:card", newArgbSurface(64, 64));
    for (int n = 1; n <= 3; ++n) images.load(photo(n));
    EXPECT_TRUE(images.load("capture:card"));
    images.forget("capture:card");
    EXPECT_FALSE(images.load("capture:card"));
}

}  // namespace
}  // namespace engine
