#pragma once
// Numbers read from a store (the preference store, a notification's data) are doubles that
// anyone with the file could have set: NaN, 1e300, 2.5. Before one becomes an integer it must be
// finite, whole and in the range its use allows; anything else is treated as absent.

#include <cstdint>
#include <optional>

namespace services {

// Nothing unless `value` is finite, whole and within [`lowest`, `highest`].
std::optional<std::int64_t> wholeInRange(double value, std::int64_t lowest, std::int64_t highest);

// The range a stored count, index or flag may take: an int's, so the app's arithmetic on it
// cannot overflow.
inline constexpr std::int64_t storedIntLowest = -2147483647 - 1;
inline constexpr std::int64_t storedIntHighest = 2147483647;

}  // namespace services
