#include "platform/wall_clock.h"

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
    return fromTm(tm, static_cast<int>(tm.tm_gmtoff));
}

// Floor division, so that moments before the epoch fall on the right millisecond's second.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

std::int64_t SystemWallClock::now() const { return static_cast<std::int64_t>(std::time(nullptr)); }

LocalTime SystemWallClock::localTime(std::int64_t secondsSinceEpoch) const {
    return machineLocalTime(secondsSinceEpoch);
}

ManualWallClock::ManualWallClock(std::int64_t secondsSinceEpoch, std::optional<int> utcOffsetSeconds)
    : m_milliseconds(secondsSinceEpoch * 1000), m_utcOffset(utcOffsetSeconds) {}

std::int64_t ManualWallClock::now() const { return floorDiv(m_milliseconds, 1000); }

LocalTime ManualWallClock::localTime(std::int64_t secondsSinceEpoch) const {
    if (!m_utcOffset) return machineLocalTime(secondsSinceEpoch);
    const auto shifted = static_cast<std::time_t>(secondsSinceEpoch + *m_utcOffset);
    std::tm tm{};
    gmtime_r(&shifted, &tm);
    return fromTm(tm, *m_utcOffset);
}

}  // namespace platform
