#pragma once
// The arithmetic of the reminder schedule: the frequency table, where the next notification of
// a run falls, when a run may start and go on, and the statement that picks its quote.
// Times are whole seconds since the epoch; `tiempo` counts from the run's reference time R.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

inline constexpr int frequencyCount = 9;
extern const std::array<std::string_view, frequencyCount> frecuencyItemTexts;
extern const std::array<std::int64_t, frequencyCount> frecuencyValues;
extern const std::array<std::int64_t, frequencyCount> horizonValues;

inline constexpr std::int64_t defaultFrequency = 86400;
// The last second of the year 9999: a `notifTime` beyond it (or below 0) is no time the app wrote.
inline constexpr std::int64_t latestNotifTime = 253402300799;

// How many times a tick draws again when the chosen categories gave no row: up to four
// statements a tick in all.
inline constexpr int pickRetryLimit = 3;

// The horizon of a frequency, found by its position among `frecuencyValues`; nothing for a
// value that is none of the nine.
std::optional<std::int64_t> horizonFor(std::int64_t frequency);

// Seconds from R to the first notification a run adds (`tiempo` at the start of the run).
std::int64_t initialTiempo(std::optional<std::int64_t> firstDelay, std::int64_t notifTime, std::int64_t refTime,
                           std::int64_t frequency);

// A run may start when nothing is scheduled yet or less than half the horizon is still covered.
bool runMayStart(std::int64_t notifTime, std::int64_t refTime, std::int64_t horizon);

// A tick adds one more notification while the last scheduled one is within the horizon.
bool tickMayAdd(std::int64_t notifTime, std::int64_t refTime, std::int64_t horizon);

// "SELECT id, phrase FROM tabla WHERE …" for the reminder categories: the single entry "-1"
// picks quote `randomId`; otherwise favourites ("0") and category columns ("1"…"45") joined with
// "or", in random order, one row. Built from numbers only: an entry that is not a whole number in
// 0…45 is left out, and nothing when no entry is usable.
std::optional<std::string> pickStatement(const std::vector<std::string>& notifCateg, int randomId);
// The same categories' ids, ascending ("SELECT id FROM tabla WHERE c5=2 UNION …", one select per
// category, each over its index), read once per run so that each pick is a random index and a
// read by primary key instead of a scan of every matching row; nothing for the whole collection
// or when no entry is usable.
std::optional<std::string> matchingIdsStatement(const std::vector<std::string>& notifCateg);
std::string quoteByIdStatement(std::int64_t id);

}  // namespace services
