/*
 * Runs tweens on a real display object against a hand-stepped clock and checks the values they
 * leave behind and which callbacks they make. A tween is started with a spec, moves when the clock
 * is stepped and update() is called, and ends by completing, by being cancelled or by losing its
 * target. The first two report through their callbacks and the last is silent, which the shared
 * log makes visible.
 */
#include "engine/tweens.h"

#include "engine/group.h"
#include "engine/shapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct TweensTest : ::testing::Test {
    Clock clock;
    Tweens tweens{clock};
    std::shared_ptr<Group> root = std::make_shared<Group>();
    std::shared_ptr<Rect> box = root->add<Rect>(10, 10);
    std::vector<std::string> log;

    // Steps whole frames, so it can end up to a frame late. The small tolerance keeps a rounding
    // error from adding a frame when the time is an exact multiple: 150 ms is 9 frames at 60 a
    // second.
    void runFor(double ms) {
        const double end = clock.now() + ms;
        while (clock.now() < end - 1e-9) {
            clock.stepFrame();
            tweens.update();
        }
    }
    // Both outcomes go to the same log, so expecting one of them also proves that the other did
    // not happen.
    TweenSpec logged(TweenSpec spec) {
        return spec.onComplete([this](DisplayObject&) { log.push_back("complete"); })
            .onCancel([this](DisplayObject&) { log.push_back("cancel"); });
    }
};

TEST_F(TweensTest, CompletesAtExactEndValuesAndCallsOnCompleteOnce) {
    tweens.to(box, logged(TweenSpec().position(100, -50).alpha(0.25).rotation(90).scale(2).time(300)
                              .easing(Easing::OutCubic)));
    // Half of the 300 ms: out-cubic gives 1 - 0.5^3 = 0.875, so x is near 87.5.
    runFor(150);
    EXPECT_GT(box->x(), 50) << "out-cubic is past halfway at half time";
    EXPECT_LT(box->x(), 100);
    runFor(200);
    EXPECT_DOUBLE_EQ(box->x(), 100);
    EXPECT_DOUBLE_EQ(box->y(), -50);
    EXPECT_DOUBLE_EQ(box->alpha(), 0.25);
    EXPECT_DOUBLE_EQ(box->rotation(), 90);
    EXPECT_DOUBLE_EQ(box->xScale(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(tweens.size(), 0u);
}

TEST_F(TweensTest, CancelStopsWhereItIsAndCallsOnCancelNotOnComplete) {
    const TweenHandle h = tweens.to(box, logged(TweenSpec().x(100).time(1000)));
    runFor(500);
    EXPECT_TRUE(tweens.cancel(h));
    const double stopped = box->x();
    runFor(1000);
    EXPECT_DOUBLE_EQ(box->x(), stopped);
    // The tolerance of 2 is a little more than one frame's movement, 100 / 60 = 1.67 units.
    EXPECT_NEAR(stopped, 50, 2);
    EXPECT_FALSE(tweens.cancel(h)) << "a handle cancels once";
    EXPECT_EQ(log, (std::vector<std::string>{"cancel"}));
}

TEST_F(TweensTest, CancelByTargetStopsEveryTweenOfThatObjectOnly) {
    auto other = root->add<Rect>(10, 10);
    tweens.to(box, logged(TweenSpec().x(100)));
    // Still waiting out its delay when the cancel comes, yet it is counted and its onCancel runs.
    tweens.to(box, logged(TweenSpec().alpha(0).delay(200)));
    tweens.to(other, TweenSpec().x(100).time(100));
    EXPECT_EQ(tweens.cancel(*box), 2);
    runFor(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"cancel", "cancel"}));
    EXPECT_DOUBLE_EQ(box->x(), 0);
    EXPECT_DOUBLE_EQ(other->x(), 100);
}

TEST_F(TweensTest, RemovedTargetEndsSilentlyWithoutBeingTouched) {
    tweens.to(box, logged(TweenSpec().x(100).time(200)));
    runFor(100);
    const double before = box->x();
    box->removeSelf();  // the test still holds the object: it must stay as it was
    runFor(500);
    EXPECT_DOUBLE_EQ(box->x(), before);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tweens.size(), 0u);

    auto gone = root->add<Rect>(1, 1);
    tweens.to(gone, logged(TweenSpec().x(5)));
    gone->removeSelf();
    gone.reset();  // destroyed outright
    runFor(600);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweensTest, DelayedTweenStartsFromTheValuesAtTheEndOfItsDelay) {
    tweens.to(box, TweenSpec().x(100).time(100).delay(200));
    runFor(100);
    EXPECT_DOUBLE_EQ(box->x(), 0);
    box->setX(50);  // changed while the tween waits
    // Now at 250 ms: the delay ended at 200 and the tween is halfway from 50 to 100. It is due to
    // finish at 300.
    runFor(150);
    EXPECT_GE(box->x(), 50);
    runFor(200);
    EXPECT_DOUBLE_EQ(box->x(), 100);
}

TEST_F(TweensTest, CallbackCanStartTheNextTween) {
    tweens.to(box, TweenSpec().x(10).time(50).onComplete([this](DisplayObject&) {
        // Started from inside update(), while the first tween is being completed.
        tweens.to(box, TweenSpec().x(20).time(50).onComplete([this](DisplayObject&) { log.push_back("second"); }));
    }));
    runFor(300);
    EXPECT_DOUBLE_EQ(box->x(), 20);
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));

    // A tween that a cancel callback starts on the same object outlives that cancel.
    log.clear();
    // Cancelled below before any update, so x is still 20 when the replacement starts. The count
    // of 1 shows that cancel() leaves out the tween its own callback adds.
    tweens.to(box, TweenSpec().x(0).time(100).onCancel([this](DisplayObject&) {
        tweens.to(box, TweenSpec().x(50).time(50).onComplete([this](DisplayObject&) { log.push_back("after"); }));
    }));
    EXPECT_EQ(tweens.cancel(*box), 1);
    runFor(100);
    EXPECT_DOUBLE_EQ(box->x(), 50);
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
}

}  // namespace
}  // namespace engine
