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

struct MomentCase {
    const char* text;
    std::optional<int> offset;
    std::int64_t epoch;
};

// Round trips through the clock's own local fields, so both directions are held to each other.
TEST(LocalMoment, ReadsAMomentInAFixedZone) {
    const MomentCase cases[] = {
        {"1970-01-01 00:00:00", 0, 0},
        {"1970-01-01 01:00:00", 3600, 0},
        {"1969-12-31 19:00:00", -5 * 3600, 0},
        {"2026-12-24 21:10:20", 3600, 1798143020},
        {"2024-02-29 12:00:00", 0, 1709208000},
        {"2000-03-01 00:00:00", 0, 951868800},
    };
    for (const auto& c : cases) {
        const auto local = parseLocalDateTime(c.text);
        ASSERT_TRUE(local) << c.text;
        EXPECT_EQ(epochOfLocalTime(*local, c.offset), c.epoch) << c.text;
        const LocalTime back = ManualWallClock(c.epoch, c.offset).localNow();
        EXPECT_EQ(back.hour, local->hour) << c.text;
        EXPECT_EQ(back.day, local->day) << c.text;
        EXPECT_EQ(back.weekday, local->weekday) << c.text;
    }
}

TEST(LocalMoment, RefusesWhatIsNoMoment) {
    for (const char* text : {"", "2026-12-24", "2026-12-24 21:10", "2026-12-24T21:10:20", "2026-13-01 00:00:00",
                             "2026-02-29 00:00:00", "2026-04-31 00:00:00", "2026-12-24 24:00:00",
                             "2026-12-24 21:60:00", "2026-12-24 21:10:60", "2026-12-24 21:10:20 ", "+026-12-24 21:10:20",
                             "2026-1-24 21:10:200"})
        EXPECT_FALSE(parseLocalDateTime(text)) << '"' << text << '"';
}

TEST(LocalMoment, WithoutAZoneUsesTheMachinesZone) {
    const auto local = parseLocalDateTime("2026-06-15 08:30:00");
    ASSERT_TRUE(local);
    const std::int64_t epoch = epochOfLocalTime(*local, std::nullopt);
    const LocalTime back = SystemWallClock().localTime(epoch);
    EXPECT_EQ(back.hour, 8);
    EXPECT_EQ(back.minute, 30);
    EXPECT_EQ(back.day, 15);
}

}  // namespace
}  // namespace platform
