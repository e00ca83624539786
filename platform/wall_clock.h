#pragma once
// The wall clock: seconds since the epoch and the local calendar fields of a moment. The app
// computes reminder times from the local time of day, so tests and the simulator need to set
// both the moment and the zone; the engine's frame clock is a different thing and never this one.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

struct LocalTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;   // 0 to 23
    int minute = 0;
    int second = 0;
    int weekday = 4;  // 0 = Sunday
    int utcOffsetSeconds = 0;
};

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::int64_t now() const = 0;  // whole seconds since the epoch
    virtual LocalTime localTime(std::int64_t secondsSinceEpoch) const = 0;
    LocalTime localNow() const { return localTime(now()); }
};

// "YYYY-MM-DD HH:MM:SS" read as calendar fields; nothing when the text is not such a moment
// (a day the month does not have, an hour past 23, anything more or less).
std::optional<LocalTime> parseLocalDateTime(std::string_view text);

// The moment whose local calendar fields are `local` in a zone `utcOffsetSeconds` east of UTC,
// or in the machine's zone when none is given (a moment the machine's zone skips, as when
// clocks go forward, is taken as the zone's own normalisation of it).
std::int64_t epochOfLocalTime(const LocalTime& local, std::optional<int> utcOffsetSeconds);

// The machine's time in the machine's zone.
class SystemWallClock final : public WallClock {
public:
    std::int64_t now() const override;
    LocalTime localTime(std::int64_t secondsSinceEpoch) const override;
};

// A clock that moves only when told to. The zone is a fixed offset east of UTC, or the
// machine's zone when none is given.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(std::int64_t secondsSinceEpoch = 0, std::optional<int> utcOffsetSeconds = std::nullopt);

    std::int64_t now() const override;
    LocalTime localTime(std::int64_t secondsSinceEpoch) const override;

    std::int64_t nowMilliseconds() const { return m_milliseconds; }
    void setNow(std::int64_t secondsSinceEpoch) { m_milliseconds = secondsSinceEpoch * 1000; }
    void setNowMilliseconds(std::int64_t milliseconds) { m_milliseconds = milliseconds; }
    void advanceMilliseconds(std::int64_t milliseconds) { m_milliseconds += milliseconds; }
    void advanceSeconds(std::int64_t seconds) { m_milliseconds += seconds * 1000; }
    void setUtcOffset(std::optional<int> utcOffsetSeconds) { m_utcOffset = utcOffsetSeconds; }

private:
    std::int64_t m_milliseconds;
    std::optional<int> m_utcOffset;
};

}  // namespace platform
