#include <gtest/gtest.h>

#include "platform/wall_clock.h"

namespace platform {
namespace {

// The reminder screen reads a stored time of 0 as the local time of day at the epoch: 01:00 in
// a zone one hour east of UTC.
TEST(ManualWallClock, LocalFieldsFollowTheFixedZone) {
    ManualWallClock clock(0, 3600);
    const LocalTime t = clock.localNow();
    EXPECT_EQ(t.year, 1970);
    EXPECT_EQ(t.hour, 1);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.utcOffsetSeconds, 3600);

    clock.setUtcOffset(-5 * 3600);
    EXPECT_EQ(clock.localNow().hour, 19);
    EXPECT_EQ(clock.localNow().day, 31);
    EXPECT_EQ(clock.localNow().year, 1969);
}

TEST(ManualWallClock, MillisecondStepsAddUpToWholeSeconds) {
    ManualWallClock clock(1000, 0);
    for (int frame = 0; frame < 59; ++frame) clock.advanceMilliseconds(16);
    EXPECT_EQ(clock.now(), 1000);  // 944 ms later: still the same second
    clock.advanceMilliseconds(56);
    EXPECT_EQ(clock.now(), 1001);

    clock.setNowMilliseconds(-1);  // just before the epoch belongs to second -1, not 0
    EXPECT_EQ(clock.now(), -1);
}

}  // namespace
}  // namespace platform
