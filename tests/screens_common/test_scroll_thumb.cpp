// The scroll thumb: its position maths and limits, and how it follows, fades and drags the home
// list.
#include "screens/common/scroll_thumb.h"
#include "support/home_fixture.h"

namespace velmora::testing {
namespace {

using screens::ThumbTrack;

TEST(ThumbTrack, MapsTheListsRangeOntoTheVisibleHeight) {
    ThumbTrack t{170, 3840, 854};
    const double r = (854.0 - 168) / (3840 - 854);
    EXPECT_DOUBLE_EQ(t.ratio(), r);
    const double bottom = -(3840.0 - 854);
    EXPECT_DOUBLE_EQ(*t.positionFor(0), 170);
    EXPECT_DOUBLE_EQ(*t.positionFor(-1000), 170 + 1000 * r);
    EXPECT_DOUBLE_EQ(*t.positionFor(bottom), 170 + 854 - 168);
    EXPECT_DOUBLE_EQ(t.lowest(), 170 + 854 - 168);
    // Out of range on either side it stays at its ends.
    EXPECT_DOUBLE_EQ(*t.positionFor(12), 170);
    EXPECT_DOUBLE_EQ(*t.positionFor(bottom - 40), t.lowest());
    // Dragging: the inverse, clamped to the track.
    EXPECT_DOUBLE_EQ(t.offsetFor(170 + 1000 * r), -1000);
    EXPECT_DOUBLE_EQ(t.offsetFor(t.lowest() + 300), bottom);
    EXPECT_DOUBLE_EQ(t.offsetFor(100), 0);
    EXPECT_DOUBLE_EQ(t.clampTop(2000), t.lowest());
}

TEST(ThumbTrack, AShortListHasNoTravel) {
    ThumbTrack t{170, 400, 854};
    EXPECT_FALSE(t.scrolls());
    EXPECT_EQ(t.ratio(), 0);
    EXPECT_DOUBLE_EQ(t.offsetFor(500), 0);
    // The home list's rule sends it to its lowest place; the search screen's keeps it.
    EXPECT_DOUBLE_EQ(*t.positionFor(0), t.lowest());
    EXPECT_FALSE(t.positionFor(0, true));
}

class HomeThumb : public ::testing::Test {
protected:
    void SetUp() override { f.enterHome(); }
    engine::Image& thumb() { return *f.home().thumb().image(); }
    const ThumbTrack& track() { return f.home().thumb().track(); }
    double offset() { return f.home().scrollView()->contentOffset(); }

    HomeFixture f;
};

TEST_F(HomeThumb, RestsInvisibleAtTheListsTopRightUntilTouched) {
    EXPECT_EQ(thumb().alpha(), 0);
    const auto b = thumb().contentBounds();
    EXPECT_DOUBLE_EQ(b.top, f.home().scrollView()->y());
    EXPECT_DOUBLE_EQ(b.right, f.area().originX + f.area().actualWidth);
    EXPECT_DOUBLE_EQ(b.height(), 168);
    EXPECT_DOUBLE_EQ(track().contentHeight, 48 * 80);
    EXPECT_DOUBLE_EQ(track().viewHeight, f.home().scrollView()->viewHeight());
}

TEST_F(HomeThumb, FollowsTheFingerAndTheGlideThenFadesASecondLater) {
    f.down({300, 700});
    for (int i = 1; i <= 6; ++i) {
        f.advance(engine::kFrameMs);
        f.move({300, 700.0 - 40 * i});
    }
    EXPECT_EQ(thumb().alpha(), 1);
    EXPECT_NEAR(thumb().y(), track().rest - offset() * track().ratio(), 1e-9);
    f.up({300, 460});
    const double atRelease = offset();
    const double thumbAtRelease = thumb().y();
    f.advance(200);
    // The list glides on and the thumb keeps up with it, a tick of 20 ms behind at most.
    EXPECT_LT(offset(), atRelease - 50);
    EXPECT_GT(thumb().y(), thumbAtRelease + 50 * track().ratio());
    EXPECT_EQ(thumb().alpha(), 1);
    f.advance(750);
    EXPECT_GT(thumb().alpha(), 0.9);
    f.advance(400);
    EXPECT_EQ(thumb().alpha(), 0);
    f.advance(3000);
    EXPECT_FALSE(f.home().thumb().isFollowing());
    EXPECT_NEAR(thumb().y(), track().rest - offset() * track().ratio(), 1e-9);
}

TEST_F(HomeThumb, AGlideIntoTheBottomPutsItAtItsLowest) {
    f.drag({300, 900}, {300, 200}, 3);
    f.advance(3000);
    EXPECT_EQ(offset(), f.home().scrollView()->minOffset());
    EXPECT_DOUBLE_EQ(thumb().y(), track().lowest());
    EXPECT_LE(thumb().contentBounds().bottom, f.home().scrollView()->y() + track().viewHeight + 1e-9);
}

TEST_F(HomeThumb, DraggingItScrollsTheListProportionallyWithinItsTrack) {
    // A short, slow drag of the list shows the thumb without a glide.
    f.drag({300, 600}, {300, 560}, 4);
    f.advance(150);
    f.arrivals.clear();
    ASSERT_GT(thumb().alpha(), 0.9);
    const engine::Point grip = thumb().contentBounds().center();
    f.down(grip);
    f.move({grip.x, grip.y + 150});
    const double top = thumb().y();
    EXPECT_NEAR(offset(), (track().rest - top) / track().ratio(), 1e-6);
    EXPECT_GT(top, track().rest + 150 - 1);
    f.move({grip.x, grip.y + 5000});
    EXPECT_DOUBLE_EQ(thumb().y(), track().lowest());
    EXPECT_EQ(offset(), f.home().scrollView()->minOffset());
    f.move({grip.x, grip.y - 5000});
    EXPECT_DOUBLE_EQ(thumb().y(), track().rest);
    EXPECT_EQ(offset(), 0);
    f.up({grip.x, grip.y - 5000});
    f.advance(1400);
    EXPECT_EQ(thumb().alpha(), 0);
    EXPECT_TRUE(f.arrivals.empty());  // the rows under it saw none of this
}

}  // namespace
}  // namespace velmora::testing
