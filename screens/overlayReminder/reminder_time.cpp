/*
 * Converts the reminder time between its stored text, its display text, the picker's wheel rows
 * and a delay in seconds. PendingTime is the common form that the other forms are read into or
 * made from. Midnight may be held as hour 0 or as hour 12 with Am, so each conversion has to
 * accept both.
 */
#include "screens/overlayReminder/reminder_time.h"

#include "services/text_helpers.h"

#include <fmt/format.h>

#include <charconv>

namespace screens::overlayReminder {
namespace {

std::optional<int> wholeNumber(std::string_view text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The number must fill the whole text: "07" is read as 7, but "7x" stops before the end and is
    // refused rather than taken as 7.
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
    return value;
}

std::optional<Period> periodFrom(std::string_view label) {
    if (label == "AM") return Period::Am;
    if (label == "PM") return Period::Pm;
    return std::nullopt;
}

template <std::size_t N>
std::array<std::string, N> numberLabels(int first, int step) {
    std::array<std::string, N> labels;
    // The row index times the step is added to the first value, padded to two digits: with first 0
    // and step 5, row 7 becomes "35".
    for (std::size_t i = 0; i < N; ++i) labels[i] = fmt::format("{:02}", first + step * static_cast<int>(i));
    return labels;
}

}  // namespace

std::string_view periodLabel(Period p) { return p == Period::Am ? "AM" : "PM"; }

std::optional<PendingTime> parseSchedule(std::string_view notifSchedule) {
    const auto parts = services::split(notifSchedule, '-');
    if (parts.size() != 3) return std::nullopt;
    const auto h = wholeNumber(parts[0], 0, 12);
    const auto m = wholeNumber(parts[1], 0, 59);
    const auto p = periodFrom(parts[2]);
    if (!h || !m || !p) return std::nullopt;
    return PendingTime{*h, *m, *p};
}

PendingTime readStoredTime(const std::optional<std::string>& notifSchedule, std::int64_t notifTime,
                           const platform::WallClock& clock) {
    if (notifSchedule) {
        if (auto t = parseSchedule(*notifSchedule)) {
            // Brings a stored midnight to the hour the clock fallback below also gives, so equal
            // times compare equal on the screen.
            if (t->p == Period::Am && t->h == 12) t->h = 0;
            return *t;
        }
    }
    // Reached when the text is absent or does not parse. Hour 0 stays 0 with Am, 12 stays 12 with
    // Pm, and 15 becomes 3 with Pm.
    const platform::LocalTime local = clock.localTime(notifTime);
    PendingTime t;
    t.p = local.hour >= 12 ? Period::Pm : Period::Am;
    t.h = local.hour > 12 ? local.hour - 12 : local.hour;
    t.m = local.minute;
    return t;
}

std::string scheduleText(const PendingTime& t) { return fmt::format("{}-{}-{}", t.h, t.m, periodLabel(t.p)); }

std::string timeLine(const PendingTime& t) {
    return fmt::format("{:02}:{:02} {}", t.h == 0 ? 12 : t.h, t.m, periodLabel(t.p));
}

const std::array<std::string, hourRows>& hourLabels() {
    static const auto labels = numberLabels<hourRows>(1, 1);
    return labels;
}
const std::array<std::string, minuteRows>& minuteLabels() {
    static const auto labels = numberLabels<minuteRows>(0, minuteStep);
    return labels;
}
const std::array<std::string, periodRows>& periodLabels() {
    static const std::array<std::string, periodRows> labels{"AM", "PM"};
    return labels;
}

WheelRows wheelStart(const PendingTime& t) {
    WheelRows rows;
    // Row 0 is "01", so hour 7 opens at row 6, and both 0 and 12 open at row 11.
    rows.hour = static_cast<std::size_t>((t.h == 0 ? 12 : t.h) - 1);
    // Integer division rounds down: minute 37 opens at row 7, which reads "35".
    rows.minute = static_cast<std::size_t>(t.m / minuteStep);
    rows.period = t.p == Period::Am ? 0 : 1;
    return rows;
}

PendingTime timeFromWheels(const WheelRows& rows) {
    PendingTime t;
    // The remainder keeps an index beyond the last row on the dial. Row 11 gives hour 12, so
    // midnight comes back from the wheels as 12 with Am, not as 0.
    t.h = static_cast<int>(rows.hour % hourRows) + 1;
    t.m = static_cast<int>(rows.minute % minuteRows) * minuteStep;
    t.p = rows.period % periodRows == 0 ? Period::Am : Period::Pm;
    return t;
}

int hour24(const PendingTime& t) {
    // Twelve is settled first because adding 12 to it for Pm would give 24.
    if (t.h == 12) return t.p == Period::Am ? 0 : 12;
    return t.p == Period::Pm ? t.h + 12 : t.h;
}

int minuteOfDay(const PendingTime& t) { return hour24(t) * 60 + t.m; }

std::int64_t firstDelay(int chosenMinuteOfDay, int currentMinuteOfDay) {
    if (chosenMinuteOfDay == currentMinuteOfDay) return secondsPerDay;
    if (chosenMinuteOfDay > currentMinuteOfDay) return (chosenMinuteOfDay - currentMinuteOfDay) * 60;
    // The chosen minute has already passed today. At 23:00 (1380) with 07:05 (425) chosen, the gap
    // is 955 minutes, leaving 86400 - 57300 = 29100 seconds, or 8 hours 5 minutes.
    return secondsPerDay - (currentMinuteOfDay - chosenMinuteOfDay) * 60;
}

}  // namespace screens::overlayReminder
