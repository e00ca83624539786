#include "engine/timers.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct TimersTest : ::testing::Test {
    Clock clock;
    Timers timers{clock};
    // Advances in exact frames up to `ms` (or just past it) and updates after each.
    void runUntil(double ms) {
        while (clock.now() < ms - 1e-9) {
            clock.stepFrame();
            timers.update();
        }
    }
};

TEST_F(TimersTest, PauseKeepsTheTimeLeftAndResumeStartsFromIt) {
    std::vector<double> fired;
    const TimerHandle t = timers.performWithDelay(1000, [&](const TimerEvent&) { fired.push_back(clock.now()); });
    runUntil(400);  // 24 frames: 400 ms exactly
    ASSERT_NEAR(*timers.pause(t), 600, 1e-6);
    runUntil(5000);
    EXPECT_TRUE(fired.empty()) << "a paused timer does not fire";
    EXPECT_NEAR(*timers.pause(t), 600, 1e-6) << "pausing again changes nothing";
    EXPECT_NEAR(*timers.resume(t), 600, 1e-6);
    runUntil(5580);  // the frame at 5583.3 is the last before the timer is due
    EXPECT_TRUE(fired.empty());
    runUntil(5620);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 5600, 1000.0 / 60);
    EXPECT_FALSE(timers.exists(t)) << "a one-shot timer is gone after firing";
    EXPECT_FALSE(timers.pause(t)) << "and its handle names nothing";
}

TEST_F(TimersTest, RepeatingTimerCarriesItsOvershootForward) {
    // 20 ms at 60 frames a second overshoots by up to a frame; the period must not stretch.
    std::vector<int> counts;
    timers.performWithDelay(20, [&](const TimerEvent& e) { counts.push_back(e.count); }, Timers::kForever);
    runUntil(1000);
    // Due at 20, 40, ... 1000: 50 firings, one per frame at most, none lost to overshoot.
    EXPECT_EQ(counts.size(), 50u);
    EXPECT_EQ(counts.back(), 50);
}

TEST_F(TimersTest, LongFrameDropsMissedPeriodsInsteadOfBursting) {
    int n = 0;
    timers.performWithDelay(100, [&](const TimerEvent&) { ++n; }, Timers::kForever);
    clock.advance(1050);  // one stalled frame
    timers.update();
    EXPECT_EQ(n, 1);
    clock.advance(40);  // 1090: the next period is due at 1100, on the original schedule
    timers.update();
    EXPECT_EQ(n, 1);
    clock.advance(10);
    timers.update();
    EXPECT_EQ(n, 2);
}

TEST_F(TimersTest, IterationsAndCancelFromInsideTheCallback) {
    std::vector<int> counts;
    timers.performWithDelay(50, [&](const TimerEvent& e) { counts.push_back(e.count); }, 3);
    TimerHandle self;
    int selfRuns = 0;
    self = timers.performWithDelay(10, [&](const TimerEvent&) {
        ++selfRuns;
        timers.cancel(self);
    }, Timers::kForever);
    runUntil(1000);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(timers.size(), 0u);
}

TEST_F(TimersTest, TimerMadeInACallbackWaitsForTheNextUpdate) {
    int inner = 0;
    timers.performWithDelay(0, [&](const TimerEvent&) { timers.performWithDelay(0, [&](const TimerEvent&) { ++inner; }); });
    clock.stepFrame();
    timers.update();
    EXPECT_EQ(inner, 0);
    clock.stepFrame();
    timers.update();
    EXPECT_EQ(inner, 1);
}

TEST_F(TimersTest, GuardedTimerIsDroppedWhenItsOwnerDies) {
    auto owner = std::make_shared<int>(0);
    int n = 0;
    timers.performWithDelay(100, [&](const TimerEvent&) { ++n; }, Timers::kForever, owner);
    runUntil(250);
    EXPECT_EQ(n, 2);
    owner.reset();
    runUntil(1000);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(timers.size(), 0u);
}

}  // namespace
}  // namespace engine
