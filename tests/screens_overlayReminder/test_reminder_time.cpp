// The reminder's time of day: reading what is stored, the time line, the wheels, the first delay.
#include "screens/overlayReminder/reminder_time.h"

#include <gtest/gtest.h>

namespace screens::overlayReminder {
namespace {

// Seconds, like the stored fire times built from it: 12 * hour + 30 * 60 is 45000, which is 12:30
// counted from the epoch's midnight.
constexpr std::int64_t hour = 3600;

// One stored state and what must come of it. An empty notifSchedule means nothing was saved,
// utcOffset is in seconds, and line is the text shown for the expected time.
struct StoredCase {
    const char* name;
    std::optional<std::string> notifSchedule;
    std::int64_t notifTime;
    int utcOffset;
    PendingTime expected;
    const char* line;
};

TEST(ReadStoredTime, FromScheduleOrFromTheLastFireTime) {
    // With no usable schedule the time is notifTime plus the offset. Five hours west of zero gives
    // -18000, which must wrap to 19:00 of the day before, not to a negative hour. The damaged
    // cases use 2 * hour, so the fallback shows as 02:00 AM and can't be mistaken for a zeroed
    // time.
    const StoredCase cases[] = {
        {"never saved, zone one hour east: the epoch's 01:00", std::nullopt, 0, 1 * 3600, {1, 0, Period::Am}, "01:00 AM"},
        {"never saved, UTC: midnight", std::nullopt, 0, 0, {0, 0, Period::Am}, "12:00 AM"},
        {"never saved, zone five hours west: 19:00 the day before", std::nullopt, 0, -5 * 3600, {7, 0, Period::Pm},
         "07:00 PM"},
        {"last fire time 12:30 local is 12:30 PM", std::nullopt, 12 * hour + 30 * 60, 0, {12, 30, Period::Pm},
         "12:30 PM"},
        {"last fire time 23:59 local", std::nullopt, 23 * hour + 59 * 60 + 59, 0, {11, 59, Period::Pm}, "11:59 PM"},
        {"stored 12-0-AM is midnight, read as 0", "12-0-AM", 0, 0, {0, 0, Period::Am}, "12:00 AM"},
        {"stored 12-0-PM stays noon", "12-0-PM", 0, 0, {12, 0, Period::Pm}, "12:00 PM"},
        {"stored 0-0-AM", "0-0-AM", 0, 0, {0, 0, Period::Am}, "12:00 AM"},
        {"stored 7-5-PM", "7-5-PM", 0, 0, {7, 5, Period::Pm}, "07:05 PM"},
        {"a minute saved untouched keeps its value", "8-37-AM", 0, 0, {8, 37, Period::Am}, "08:37 AM"},
        // A damaged store falls back to the last fire time instead of showing nonsense.
        {"damaged: too few parts", "7-PM", 2 * hour, 0, {2, 0, Period::Am}, "02:00 AM"},
        {"damaged: hour out of range", "13-0-PM", 2 * hour, 0, {2, 0, Period::Am}, "02:00 AM"},
        {"damaged: minute out of range", "7-60-PM", 2 * hour, 0, {2, 0, Period::Am}, "02:00 AM"},
        {"damaged: unknown period", "7-5-pm", 2 * hour, 0, {2, 0, Period::Am}, "02:00 AM"},
        {"damaged: not numbers", "x-y-AM", 2 * hour, 0, {2, 0, Period::Am}, "02:00 AM"},
        {"damaged: empty", "", 2 * hour, 0, {2, 0, Period::Am}, "02:00 AM"},
    };
    for (const auto& c : cases) {
        const platform::ManualWallClock clock(0, c.utcOffset);
        const PendingTime t = readStoredTime(c.notifSchedule, c.notifTime, clock);
        EXPECT_EQ(t, c.expected) << c.name;
        EXPECT_EQ(timeLine(t), c.line) << c.name;
    }
}

// Midnight can be stored with hour 12 or hour 0. Reading folds the first into the second, so
// saving again writes 0, and reading that gives the same time back.
TEST(ScheduleText, MidnightReadBackIsSavedAsZero) {
    const platform::ManualWallClock clock(0, 0);
    EXPECT_EQ(scheduleText(readStoredTime("12-0-AM", 0, clock)), "0-0-AM");
    // The saved text has no leading zeros, unlike the time line, which shows this same time as
    // 07:05 PM.
    EXPECT_EQ(scheduleText({7, 5, Period::Pm}), "7-5-PM");
    EXPECT_EQ(scheduleText({12, 55, Period::Pm}), "12-55-PM");
}

TEST(Wheels, OpenOnThePendingTime) {
    struct Case {
        PendingTime time;
        const char *hour, *minute, *period;
    };
    // Minutes round down to a step of five: 37 gives row 7, labelled 35, and 59 gives row 11,
    // labelled 55. Hour 0 has no label of its own and opens on 12.
    const Case cases[] = {
        {{0, 0, Period::Am}, "12", "00", "AM"},
        {{12, 0, Period::Pm}, "12", "00", "PM"},
        {{1, 5, Period::Am}, "01", "05", "AM"},
        {{8, 37, Period::Am}, "08", "35", "AM"},  // not a multiple of 5: the one below
        {{11, 59, Period::Pm}, "11", "55", "PM"},
        {{7, 4, Period::Pm}, "07", "00", "PM"},
    };
    for (const auto& c : cases) {
        // The rows are indices into the label lists, so they are compared through the labels the
        // user would see.
        const WheelRows rows = wheelStart(c.time);
        EXPECT_EQ(hourLabels()[rows.hour], c.hour) << timeLine(c.time);
        EXPECT_EQ(minuteLabels()[rows.minute], c.minute) << timeLine(c.time);
        EXPECT_EQ(periodLabels()[rows.period], c.period) << timeLine(c.time);
    }
}

// Rows count from zero: hour row 7 is 8, minute row 7 is 35 and period row 1 is PM, which makes
// 8:35 PM.
TEST(Wheels, SelectedRowsMakeTheTime) {
    EXPECT_EQ(timeFromWheels({11, 0, 0}), (PendingTime{12, 0, Period::Am}));  // picked midnight stays 12
    EXPECT_EQ(timeFromWheels({0, 11, 1}), (PendingTime{1, 55, Period::Pm}));
    EXPECT_EQ(timeFromWheels({7, 7, 1}), (PendingTime{8, 35, Period::Pm}));
    EXPECT_EQ(hourLabels().front(), "01");
    EXPECT_EQ(hourLabels().back(), "12");
    EXPECT_EQ(minuteLabels().back(), "55");
}

// Both forms of midnight, 12 AM from the wheels and 0 AM from the store, must give 0. Noon stays
// 12, and other PM hours gain 12, so 9 PM is 21.
TEST(Hour24, TwelveIsMidnightOrNoon) {
    struct Case {
        PendingTime time;
        int hour;
    };
    const Case cases[] = {{{12, 0, Period::Am}, 0},  {{0, 0, Period::Am}, 0},  {{12, 0, Period::Pm}, 12},
                          {{1, 0, Period::Am}, 1},   {{1, 0, Period::Pm}, 13}, {{11, 0, Period::Pm}, 23},
                          {{9, 30, Period::Pm}, 21}, {{8, 0, Period::Am}, 8}};
    for (const auto& c : cases) EXPECT_EQ(hour24(c.time), c.hour) << timeLine(c.time);
}

TEST(FirstDelay, NextOccurrenceAfterTheCurrentMinute) {
    const int at2110 = 21 * 60 + 10;
    // now is in minutes since midnight, while delay is in seconds.
    struct Case {
        PendingTime chosen;
        int now;
        std::int64_t delay;
    };
    // From 21:10, 9:30 PM is 20 minutes away, or 1200 s. 8:00 PM passed 70 minutes ago, so 1440 -
    // 70 = 1370 minutes remain until tomorrow's, or 82200 s. The result is never 0: an equal
    // minute counts as already past.
    const Case cases[] = {
        {{9, 30, Period::Pm}, at2110, 1200},
        {{9, 10, Period::Pm}, at2110, 86400},  // the same minute: a whole day
        {{8, 0, Period::Pm}, at2110, 82200},
        {{8, 0, Period::Am}, at2110, 39000},
        {{12, 0, Period::Am}, 0, 86400},
        {{11, 59, Period::Pm}, 0, 86340},
        {{12, 0, Period::Am}, 23 * 60 + 59, 60},
    };
    for (const auto& c : cases) EXPECT_EQ(firstDelay(minuteOfDay(c.chosen), c.now), c.delay) << timeLine(c.chosen);
}

}  // namespace
}  // namespace screens::overlayReminder
