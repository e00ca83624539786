/*
 * Drives a scrolling list of pressable rows with a simulated finger and checks its offset, its
 * events and which rows were pressed. The offset is 0 at the top and grows more negative as the
 * list scrolls down, to the view height less the content height. A row gets the touch first and
 * hands a long enough drag over to the list, which follows the finger and may glide on after
 * release. Speeds are worked out from frames of 1000 / 60 ms, so the step counts given to the
 * finger matter.
 */
#include "engine/widgets/scroll_view.h"

#include "engine/press_control.h"
#include "engine/shapes.h"
#include "widget_runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace engine;
using namespace engine::widgets;
using widgets_test::Finger;

constexpr double kLeft = 100, kTop = 200, kWidth = 400, kHeight = 500, kRow = 50;
constexpr int kRows = 40;  // content 2000 high: offsets from -1500 to 0

struct ListFixture : ::testing::Test {
    // Declared before the view, which is built on it, so that the fixture's reference to the view
    // is released first.
    std::unique_ptr<Runtime> rt = widgets_test::makeRuntime();
    std::shared_ptr<ScrollView> view;
    std::vector<int> pressed;             // row numbers, in release order
    std::vector<ScrollEvent> events;

    void SetUp() override {
        view = rt->stage().overlayLayer().add<ScrollView>(*rt, ScrollViewOptions{kLeft, kTop, kWidth, kHeight, {}});
        for (int i = 0; i < kRows; ++i) {
            // Rows are 50 apart but 48 high, which leaves a 2 unit gap below each. The gaps matter
            // to the pixel checks, which must probe points that a row would cover.
            auto row = view->content().add<Rect>(kWidth, kRow - 2);
            row->setAnchor(0, 0);
            row->setY(i * kRow);
            row->setFillColor({1, 0, 0, 1});
            PressOptions press;
            press.drift = DriftTest::FromStart;
            // Uses the list's own distance, so that a row lets go of a drag at the point where the
            // list expects to take it.
            press.handOffDistance = ScrollView::kHandOffDistance;
            press.handOff = view->handOff();
            press.onRelease = [this, i](PressControl&) { pressed.push_back(i); };
            PressControl::attach(*row, std::move(press));
        }
        // The view was created without a content height, so the range of offsets is set here, once
        // the rows are in.
        view->setScrollHeight(kRows * kRow);
        view->addListener([this](const ScrollEvent& e) { events.push_back(e); });
    }

    // Screen point of the middle of row `i` at the current offset.
    double rowY(int i) const { return kTop + view->contentOffset() + i * kRow + kRow / 2; }
    int count(ScrollPhase phase) const {
        int n = 0;
        for (const auto& e : events) n += e.phase == phase;
        return n;
    }
    // Steps frames until the glide is over, recording the offset after each.
    std::vector<double> glideTrace(int maxFrames = 600) {
        std::vector<double> trace;
        // The frame limit makes a glide that never ends fail the test instead of hanging it.
        for (int i = 0; i < maxFrames && view->isGliding(); ++i) {
            rt->step();
            trace.push_back(view->contentOffset());
        }
        return trace;
    }
};

TEST_F(ListFixture, AFlickGlidesToTheEndAndStopsThereWithoutBouncing) {
    struct Case {
        double start, dy;
        double end;
        ScrollLimit limit;
    };
    // 300 units in 5 frames is about 3.6 units per ms, fast enough to carry the list past either
    // end from these starting offsets.
    for (const Case& c : {Case{-600, -300, -1500, ScrollLimit::Bottom}, Case{-900, 300, 0, ScrollLimit::Top}}) {
        SCOPED_TRACE(c.start);
        // The view and the event list are shared by both cases, and exactly one LimitReached is
        // expected in each.
        events.clear();
        view->setContentOffset(c.start);
        Finger f(*rt);
        f.down(300, 450);
        f.moveBy(0, c.dy, 5);
        f.up();
        ASSERT_TRUE(view->isGliding());
        double previous = view->contentOffset();
        const auto trace = glideTrace();
        ASSERT_FALSE(trace.empty());
        for (double offset : trace) {
            EXPECT_GE(offset, view->minOffset());
            EXPECT_LE(offset, 0);
            // Always on towards the end, never back: no bounce.
            if (c.dy < 0) EXPECT_LE(offset, previous);
            else EXPECT_GE(offset, previous);
            previous = offset;
        }
        EXPECT_EQ(view->contentOffset(), c.end);
        ASSERT_EQ(count(ScrollPhase::LimitReached), 1);
        EXPECT_EQ(events.back().phase, ScrollPhase::LimitReached);
        EXPECT_EQ(events.back().limit, c.limit);
        // More time after the stop must neither move the list nor report the limit again.
        rt->advance(500);
        EXPECT_EQ(view->contentOffset(), c.end);
        EXPECT_EQ(count(ScrollPhase::LimitReached), 1);
    }
}

TEST_F(ListFixture, AGlideSlowsDownAtThePhonesRateAndStopsOnItsOwn) {
    // Starting in the middle of a very long content keeps both ends out of reach, so that friction
    // alone stops the glide.
    view->setScrollHeight(100000);
    view->setContentOffset(-50000);
    Finger f(*rt);
    f.down(300, 450);
    f.moveBy(0, -120, 4);  // 1.8 units per ms
    f.up();
    const double released = view->contentOffset();
    // Ended reports the finger lifting, so it has already been sent before the glide's first
    // frame.
    EXPECT_EQ(count(ScrollPhase::Ended), 1);
    const auto trace = glideTrace(2000);
    ASSERT_GT(trace.size(), 30u);
    EXPECT_FALSE(view->isGliding());
    // With exponential slowing, the movements of successive equal frames keep a fixed ratio,
    // whatever the starting speed.
    const double step1 = trace[1] - trace[0], step2 = trace[2] - trace[1];
    EXPECT_NEAR(step2 / step1, std::exp(-kFrameMs / Glide::kTimeConstantMs), 1e-9);
    // The 2 percent allows for the distance left uncovered when the glide is cut off at its stop
    // speed.
    EXPECT_NEAR(released - trace.back(), Glide::distance(1.8), 0.02 * Glide::distance(1.8));
    EXPECT_EQ(count(ScrollPhase::LimitReached), 0);
}

TEST(ScrollView, TheGlideIsTheSameAtAnyFrameRate) {
    auto at60 = widgets_test::makeRuntime(), at30 = widgets_test::makeRuntime();
    std::vector<std::shared_ptr<ScrollView>> views;
    // Both runtimes get the same flick at the same frame length, so the release speeds match and
    // only the glides differ in frame rate. With no rows in the way, the list takes the touch
    // itself.
    for (Runtime* r : {at60.get(), at30.get()}) {
        views.push_back(r->stage().overlayLayer().add<ScrollView>(*r, ScrollViewOptions{kLeft, kTop, kWidth, kHeight, 5000.0}));
        Finger f(*r);
        f.down(300, 600);
        f.moveBy(0, -150, 5);
        f.up();
    }
    at60->advance(500);
    // 15 frames of 33.3 ms cover the same 500 ms as the other runtime's 30 frames.
    for (int i = 0; i < 15; ++i) at30->stepReal(500.0 / 15);
    EXPECT_NEAR(views[0]->contentOffset(), views[1]->contentOffset(), 1e-6);
    // The drag alone accounts for 150; the other 100 must come from the glide.
    EXPECT_LT(views[0]->contentOffset(), -150 - 100) << "it glided on";
}

TEST_F(ListFixture, ADragFollowsTheFingerAndAFingerThatStopsDoesNotGlide) {
    Finger f(*rt);
    f.down(300, 600);
    f.moveTo(300, 588);  // the row under the finger hands it over
    f.moveBy(0, -120, 6);
    EXPECT_EQ(view->contentOffset(), -120);
    // Of these 2000 units 120 bring the list to the top and the other 1880 are dropped. If they
    // were stored up, the next 40 upwards would not move the list.
    f.moveBy(0, 2000, 4);  // far past the top: pinned at 0, no further
    EXPECT_EQ(view->contentOffset(), 0);
    f.moveBy(0, -40, 2);   // and back at once, as a phone's list does
    EXPECT_EQ(view->contentOffset(), -40);
    // Ten still frames, about 167 ms, let the measured speed drop to nothing before the finger
    // lifts.
    f.rest(10);
    f.up();
    EXPECT_FALSE(view->isGliding());
    rt->advance(300);
    EXPECT_EQ(view->contentOffset(), -40);
    EXPECT_EQ(count(ScrollPhase::Began), 1);
    EXPECT_EQ(count(ScrollPhase::Ended), 1);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(ListFixture, ARowHandsAVerticalDragOfMoreThanTenToTheList) {
    Finger f(*rt);
    const double y0 = rowY(3);
    f.down(300, y0);
    f.moveTo(300, y0 - 8);  // within 10: still the row's
    EXPECT_EQ(view->contentOffset(), 0);
    EXPECT_EQ(count(ScrollPhase::Began), 0);
    f.moveTo(300, y0 - 12);  // handed over here; the list scrolls from this point
    EXPECT_EQ(count(ScrollPhase::Began), 1);
    EXPECT_EQ(view->contentOffset(), 0);
    // The finger is 112 from where it went down, but the first 12 went on the hand-over, so the
    // list has moved 100.
    f.moveTo(300, y0 - 112);
    EXPECT_EQ(view->contentOffset(), -100);
    f.rest(8);
    f.up();
    EXPECT_TRUE(pressed.empty()) << "the row acted on a scroll";
    EXPECT_EQ(view->contentOffset(), -100);

    // With the offset at -100, row 5 is now at y 200 - 100 + 250 + 25 = 375, the point where row 3
    // was when the drag began.
    f.tap(300, rowY(5));  // a tap still presses the row under it
    EXPECT_EQ(pressed, std::vector<int>{5});
    EXPECT_EQ(view->contentOffset(), -100);
}

TEST_F(ListFixture, ATouchOnAFastGlideStopsItAndPressesNothing) {
    Finger f(*rt);
    f.down(300, 650);
    f.moveBy(0, -200, 4);
    f.up();
    rt->step();
    ASSERT_TRUE(view->isGliding());
    // This point lies over the rows, so a press would be recorded if the touch were not used up by
    // stopping the glide.
    f.tap(300, 400);
    EXPECT_TRUE(pressed.empty());
    const double stopped = view->contentOffset();
    rt->advance(300);
    EXPECT_EQ(view->contentOffset(), stopped);
}

TEST_F(ListFixture, ScrollToPositionArrivesOnTimeWithinTheRange) {
    int arrived = 0;
    view->scrollToPosition(-300, 100, [&] { ++arrived; });
    for (int i = 0; i < 3; ++i) rt->step();  // 50 ms: half way in time, three quarters eased out
    EXPECT_NEAR(view->contentOffset(), -225, 1e-6);
    rt->step();
    rt->step();
    // Five frames are 83 ms of the 100, so the completion is not due yet.
    EXPECT_EQ(arrived, 0);
    rt->step();  // 100 ms
    EXPECT_EQ(view->contentOffset(), -300);
    EXPECT_EQ(arrived, 1);
    rt->advance(200);
    EXPECT_EQ(arrived, 1);

    // The target is cut to the end of the range at -1500, and the completion still runs.
    view->scrollToPosition(-5000, 100, [&] { ++arrived; });
    rt->advance(100);
    EXPECT_EQ(view->contentOffset(), -1500);
    EXPECT_EQ(arrived, 2);

    // With no time to take, the move and its completion both happen inside the call, without a
    // frame step.
    view->scrollToPosition(-40, 0, [&] { ++arrived; });
    EXPECT_EQ(view->contentOffset(), -40);
    EXPECT_EQ(arrived, 3);

    // A finger on the list ends the scroll where it is, without its completion.
    view->scrollToPosition(-1000, 300, [&] { ++arrived; });
    rt->advance(50);
    Finger f(*rt);
    f.down(300, 450);
    f.up();
    const double there = view->contentOffset();
    // Longer than the 250 ms that the scroll had left, so a scroll that was merely paused would
    // show up here.
    rt->advance(400);
    EXPECT_EQ(view->contentOffset(), there);
    EXPECT_EQ(arrived, 3);
}

TEST_F(ListFixture, RowsOutsideTheViewAreNeitherDrawnNorTouched) {
    view->setContentOffset(-500);  // row 7 would lie at y 50..100, above the view
    Finger f(*rt);
    f.tap(300, 75);
    EXPECT_TRUE(pressed.empty());

    const SurfacePtr shot = rt->screenshot();
    ASSERT_TRUE(shot);
    // Tests for a range of colour rather than an exact value, so small differences in drawing do
    // not matter.
    const auto red = [&](double x, double y) {
        const auto [r, g, b] = widgets_test::pixelAt(*shot, rt->content(), x, y);
        return r > 200 && g < 60 && b < 60;
    };
    EXPECT_TRUE(red(300, kTop + 20));
    EXPECT_FALSE(red(300, 75));
    // Row 9 would cover 150 to 198 and row 20 700 to 748, so the points at 197 and 703 would be
    // red if the view did not clip its content.
    EXPECT_FALSE(red(300, kTop - 3));
    EXPECT_FALSE(red(300, kTop + kHeight + 3));
}

TEST_F(ListFixture, AShorterContentPullsTheOffsetBackIntoRange) {
    view->setContentOffset(-1500);
    view->setScrollHeight(800);
    // The view is 500 high, so 500 - 800 = -300 is the new lowest offset, and the old -1500 is
    // pulled up to it.
    EXPECT_EQ(view->minOffset(), -300);
    EXPECT_EQ(view->contentOffset(), -300);
    view->setScrollHeight(300);  // shorter than the view: nothing to scroll
    EXPECT_EQ(view->contentOffset(), 0);
    // A quick drag on a list with no range must neither move it nor start a glide.
    Finger f(*rt);
    f.down(300, 600);
    f.moveBy(0, -200, 2);
    f.up();
    EXPECT_EQ(view->contentOffset(), 0);
    EXPECT_FALSE(view->isGliding());
}

}  // namespace
