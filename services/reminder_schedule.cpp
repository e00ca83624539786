#include "services/reminder_schedule.h"

#include "services/catalogue.h"

#include <charconv>

namespace services {

const std::array<std::string_view, frequencyCount> frecuencyItemTexts = {
    "30 min", "1 h", "2 h", "3 h", "4 h", "5 h", "6 h", "12 h (due volte al giorno)", "24 h (una volta al giorno)",
};
// The three tables line up by index, so an entry added or moved in one must be matched in the
// others: 14400 at index 4 goes with "4 h" and a horizon of 432000, five days.
const std::array<std::int64_t, frequencyCount> frecuencyValues = {1800,  3600,  7200,  10800, 14400,
                                                                  18000, 21600, 43200, 86400};
const std::array<std::int64_t, frequencyCount> horizonValues = {345600, 345600, 345600,  345600, 432000,
                                                                432000, 691200, 1296000, 2592000};

std::optional<std::int64_t> horizonFor(std::int64_t frequency) {
    for (std::size_t i = 0; i < frecuencyValues.size(); ++i)
        if (frecuencyValues[i] == frequency) return horizonValues[i];
    return std::nullopt;
}

std::int64_t initialTiempo(std::optional<std::int64_t> firstDelay, std::int64_t notifTime, std::int64_t refTime,
                           std::int64_t frequency) {
    if (firstDelay) return *firstDelay;
    if (notifTime == 0) return frequency;
    if (notifTime < refTime) {
        // Every scheduled notification has fired: the next slot on the grid of the last one.
        const std::int64_t k = (refTime - notifTime + frequency - 1) / frequency;
        // `k` is the gap in steps, rounded up. From 1000 to 5000 at 1800 it is 3, so the next slot
        // is 6400 and 1400 is returned; the result is 0 when the reference time lies exactly on a
        // slot.
        return notifTime + k * frequency - refTime;
    }
    return (notifTime - refTime) + frequency;
}

// With a horizon of 345600 a run starts at 172800 seconds left but not at 172801; a last
// notification in the past gives a negative distance and also passes.
bool runMayStart(std::int64_t notifTime, std::int64_t refTime, std::int64_t horizon) {
    // Twice the distance against the whole horizon: H ÷ 2 without losing an odd second.
    return notifTime == 0 || 2 * (notifTime - refTime) <= horizon;
}

bool tickMayAdd(std::int64_t notifTime, std::int64_t refTime, std::int64_t horizon) {
    return notifTime == 0 || notifTime - refTime <= horizon;
}

namespace {
// The tests of the reminder categories' columns ("favourites=2", "c5=2"), from numbers only.
std::vector<std::string> categoryTests(const std::vector<std::string>& notifCateg) {
    std::vector<std::string> tests;
    for (const auto& entry : notifCateg) {
        int n = -1;
        const auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), n);
        if (ec != std::errc{} || end != entry.data() + entry.size() || n < 0 || n > categoryCount) continue;
        tests.push_back(n == 0 ? std::string("favourites=2") : "c" + std::to_string(n) + "=2");
    }
    return tests;
}

// The tests joined with "or"; nothing when no entry is usable.
std::optional<std::string> categoryCondition(const std::vector<std::string>& notifCateg) {
    std::string condition;
    for (const auto& test : categoryTests(notifCateg)) condition += (condition.empty() ? " " : " or ") + test;
    if (condition.empty()) return std::nullopt;
    return condition;
}

bool isWholeCollection(const std::vector<std::string>& notifCateg) {
    // "-1" counts only when alone; next to other entries `categoryCondition` drops it as negative.
    return notifCateg.size() == 1 && notifCateg.front() == "-1";
}
}  // namespace

std::optional<std::string> pickStatement(const std::vector<std::string>& notifCateg, int randomId) {
    const std::string sql = "SELECT id, phrase FROM tabla WHERE";
    if (isWholeCollection(notifCateg)) return sql + " id=" + std::to_string(randomId);
    const auto condition = categoryCondition(notifCateg);
    if (!condition) return std::nullopt;
    return sql + *condition + " ORDER BY random() LIMIT 1";
}

// One select per category, joined: each reads its category's index, where one select of the
// tests joined by "or" reads the whole table. The ids come ascending, as stored.
std::optional<std::string> matchingIdsStatement(const std::vector<std::string>& notifCateg) {
    if (isWholeCollection(notifCateg)) return std::nullopt;
    std::string sql;
    for (const auto& test : categoryTests(notifCateg))
        sql += (sql.empty() ? "" : " UNION ") + ("SELECT id FROM tabla WHERE " + test);
    if (sql.empty()) return std::nullopt;
    return sql + " ORDER BY id";
}

std::string quoteByIdStatement(std::int64_t id) { return "SELECT id, phrase FROM tabla WHERE id=" + std::to_string(id); }

}  // namespace services
