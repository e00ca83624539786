#pragma once
// The reminder's time of day as the screen holds it: an hour on the 12-hour dial (0 to 12; 0 and
// 12 with "AM" both mean midnight), a minute and a period. It is stored in `notifSchedule` as
// h-m-p ("7-5-PM" for five past seven in the evening), written on the time line as "07:05 PM",
// and turned into the first delay of the reminders when the settings are saved.

#include "platform/wall_clock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace screens::overlayReminder {

enum class Period { Am, Pm };
std::string_view periodLabel(Period p);  // "AM", "PM"

struct PendingTime {
    int h = 0;  // 0 to 12
    int m = 0;  // 0 to 59
    Period p = Period::Am;
    bool operator==(const PendingTime&) const = default;
};

// h-m-p as stored; nothing for a text that is not three such parts (a damaged store).
std::optional<PendingTime> parseSchedule(std::string_view notifSchedule);
// The stored time to start from: `notifSchedule` when it holds one (a stored 12 with "AM" read
// as 0), otherwise the local time of day of `notifTime` (of the epoch's start when it is 0).
PendingTime readStoredTime(const std::optional<std::string>& notifSchedule, std::int64_t notifTime,
                           const platform::WallClock& clock);

// "h-m-p", as `notifSchedule` holds it.
std::string scheduleText(const PendingTime& t);
// Two-digit hour (0 written as 12), colon, two-digit minute, space, period: "08:05 AM".
std::string timeLine(const PendingTime& t);

// The picker's wheels: hours "01"…"12", minutes "00"…"55" in steps of 5, "AM"/"PM".
inline constexpr std::size_t hourRows = 12, minuteRows = 12, periodRows = 2;
inline constexpr int minuteStep = 5;
const std::array<std::string, hourRows>& hourLabels();
const std::array<std::string, minuteRows>& minuteLabels();
const std::array<std::string, periodRows>& periodLabels();

struct WheelRows {
    std::size_t hour = 0, minute = 0, period = 0;
    bool operator==(const WheelRows&) const = default;
};
// Where the wheels open: the hour's label (0 as "12"), the minute or the multiple of 5 below it.
WheelRows wheelStart(const PendingTime& t);
// The time the three selected rows make.
PendingTime timeFromWheels(const WheelRows& rows);

// The hour on the 24-hour clock: 12 is 0 with "AM" and 12 with "PM"; others add 12 with "PM".
int hour24(const PendingTime& t);
int minuteOfDay(const PendingTime& t);

inline constexpr std::int64_t secondsPerDay = 86400;
// Seconds to the next time the chosen minute of the day comes round after the current minute
// (seconds ignored): a whole day when they are the same minute.
std::int64_t firstDelay(int chosenMinuteOfDay, int currentMinuteOfDay);

}  // namespace screens::overlayReminder
