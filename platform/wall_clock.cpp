/*
 * Converts between seconds since the epoch and calendar fields. With a fixed UTC offset the work
 * is plain day and second arithmetic; without one, localtime_r and mktime apply the machine's zone
 * rules. Both clocks fill LocalTime through fromTm, and the manual clock keeps milliseconds so
 * that small advances add up before now() rounds down to a second.
 */
#include "platform/wall_clock.h"

#include <charconv>
#include <ctime>

namespace platform {
namespace {

LocalTime fromTm(const std::tm& tm, int utcOffsetSeconds) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     tm.tm_wday, utcOffsetSeconds};
}

LocalTime machineLocalTime(std::int64_t secondsSinceEpoch) {
    const auto t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_gmtoff is the offset in force at that moment, so it can differ between summer and winter.
    return fromTm(tm, static_cast<int>(tm.tm_gmtoff));
}

// Floor division, so that moments before the epoch fall on the right millisecond's second.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    // C++ division truncates toward zero: -1 / 1000 is 0 with remainder -1, and the differing
    // signs lower it to -1.
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days from 1970-01-01 to a civil date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last. For 1970-01-01 the year becomes
    // 1969, era 4, year of era 369 and day of year 306; the total is 719468, so the result is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

bool readDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    // from_chars alone would accept a minus sign or stop early at a non-digit, so each character
    // is checked first.
    for (std::size_t i = at; i < at + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return std::from_chars(text.data() + at, text.data() + at + count, out).ec == std::errc();
}

}  // namespace

std::optional<LocalTime> parseLocalDateTime(std::string_view text) {
    // 0123456789012345678
    // YYYY-MM-DD HH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    LocalTime t;
    if (!readDigits(text, 0, 4, t.year) || !readDigits(text, 5, 2, t.month) || !readDigits(text, 8, 2, t.day) ||
        !readDigits(text, 11, 2, t.hour) || !readDigits(text, 14, 2, t.minute) || !readDigits(text, 17, 2, t.second))
        return std::nullopt;
    // The month is checked before daysInMonth uses it as an array index.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return std::nullopt;
    // Day 0 was a Thursday (4). The remainder runs from -6 to 6, and adding 4 + 7 keeps it
    // positive: day -1 gives 10 % 7 = 3, Wednesday.
    t.weekday = static_cast<int>(((daysFromCivil(t.year, t.month, t.day) % 7) + 11) % 7);
    return t;
}

std::int64_t epochOfLocalTime(const LocalTime& local, std::optional<int> utcOffsetSeconds) {
    if (utcOffsetSeconds) {
        const std::int64_t days = daysFromCivil(local.year, local.month, local.day);
        // Local time runs ahead of UTC east of it, so the offset is subtracted: 01:00 on
        // 1970-01-01 at offset 3600 is moment 0.
        return days * 86400 + local.hour * 3600 + local.minute * 60 + local.second - *utcOffsetSeconds;
    }
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    // A negative value leaves it to mktime to find out whether daylight saving applies.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

std::int64_t SystemWallClock::now() const { return static_cast<std::int64_t>(std::time(nullptr)); }

LocalTime SystemWallClock::localTime(std::int64_t secondsSinceEpoch) const {
    return machineLocalTime(secondsSinceEpoch);
}

ManualWallClock::ManualWallClock(std::int64_t secondsSinceEpoch, std::optional<int> utcOffsetSeconds)
    : m_milliseconds(secondsSinceEpoch * 1000), m_utcOffset(utcOffsetSeconds) {}

std::int64_t ManualWallClock::now() const { return floorDiv(m_milliseconds, 1000); }

LocalTime ManualWallClock::localTime(std::int64_t secondsSinceEpoch) const {
    if (!m_utcOffset) return machineLocalTime(secondsSinceEpoch);
    // The moment is shifted by the offset and then read as UTC, which yields the zone's fields
    // without consulting the machine's zone.
    const auto shifted = static_cast<std::time_t>(secondsSinceEpoch + *m_utcOffset);
    std::tm tm{};
    gmtime_r(&shifted, &tm);
    return fromTm(tm, *m_utcOffset);
}

}  // namespace platform
