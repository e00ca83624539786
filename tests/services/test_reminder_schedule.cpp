/*
 * Checks the arithmetic that spaces out reminders and the SQL that picks their quotes. Times are
 * in seconds: initialTiempo gives the delay from the reference time to the first notification,
 * runMayStart decides whether a new batch may begin, and tickMayAdd whether a running batch goes
 * on up to the horizon of its frequency. One test chains these into a whole batch and counts it.
 * The statement builders turn category ids held as text into SQL, dropping entries they do not
 * accept.
 */
#include "services/reminder_schedule.h"

#include <gtest/gtest.h>

using namespace services;

namespace {

constexpr std::int64_t day = 86400;
constexpr std::int64_t hour = 3600;
// A fixed reference instant keeps the results independent of the clock.
constexpr std::int64_t R = 1'700'000'000;

// The expected delay counts from refTime, not from the last notification. Pending case: the last
// is at day 31 and now is day 20 plus 100 s, so the next slot, day 32, is 12 days less 100 s away.
// All fired: at day 40 and 5 hours the next slot is day 41, 19 hours away.
TEST(ReminderSchedule, NextSlotFollowsTheGridOfTheLastNotification) {
    const struct {
        const char* what;
        std::optional<std::int64_t> firstDelay;
        std::int64_t notifTime, refTime, frequency, tiempo;
    } cases[] = {
        {"first run", std::nullopt, 0, R, day, day},
        {"first delay wins", 39000, R + 5 * day, R, 43200, 39000},
        {"still pending: slot after the last", std::nullopt, R + 31 * day, R + 20 * day + 100, day, 11 * day - 100 + day},
        {"all fired: next slot from now", std::nullopt, R + 31 * day, R + 40 * day + 5 * hour, day, 19 * hour},
        {"exact multiple fires at once", std::nullopt, R, R + 3 * day, day, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(initialTiempo(c.firstDelay, c.notifTime, c.refTime, c.frequency), c.tiempo) << c.what;
}

TEST(ReminderSchedule, StartsOnlyWhenLessThanHalfTheHorizonIsCovered) {
    const std::int64_t H = 30 * day;
    EXPECT_TRUE(runMayStart(0, R, H));
    EXPECT_FALSE(runMayStart(R + 31 * day, R + 5 * day, H));   // 26 days covered
    // Half the horizon is itself enough to start; one more second covered, as in the next line,
    // refuses.
    EXPECT_TRUE(runMayStart(R + 31 * day, R + 16 * day, H));   // exactly 15 days
    EXPECT_FALSE(runMayStart(R + 31 * day, R + 16 * day - 1, H));
    EXPECT_TRUE(runMayStart(R, R + 40 * day, H));              // in the past
}

TEST(ReminderSchedule, EveryFrequencyHasItsHorizonAndOthersNone) {
    EXPECT_EQ(horizonFor(1800), 345600);
    EXPECT_EQ(horizonFor(43200), 1296000);
    EXPECT_EQ(horizonFor(86400), 2592000);
    EXPECT_EQ(horizonFor(1000), std::nullopt);
    // A full run from nothing scheduled adds horizon / frequency + 1 notifications.
    const int fullBatch[] = {193, 97, 49, 33, 31, 25, 33, 31, 31};
    // The expected counts are matched to the frequencies by position, so the two lists must keep
    // the same order. For 1800 s the horizon is 345600 s, which gives 192 + 1 = 193.
    for (std::size_t i = 0; i < frecuencyValues.size(); ++i) {
        const auto f = frecuencyValues[i];
        const auto H = *horizonFor(f);
        std::int64_t notifTime = 0, tiempo = initialTiempo(std::nullopt, 0, R, f);
        int added = 0;
        // The check looks at the last notification added, and one exactly on the horizon still
        // lets another in. With a frequency of 43200 s the 30th falls on R + H, so a 31st is added
        // one interval beyond it.
        while (tickMayAdd(notifTime, R, H)) {
            notifTime = R + tiempo;
            tiempo += f;
            ++added;
        }
        EXPECT_EQ(added, fullBatch[i]) << frecuencyItemTexts[i];
    }
}

TEST(ReminderSchedule, PickStatementIsBuiltFromNumbersOnly) {
    // The id in the second argument counts only for "-1"; with categories the database draws the
    // row.
    EXPECT_EQ(pickStatement({"-1"}, 42), "SELECT id, phrase FROM tabla WHERE id=42");
    EXPECT_EQ(pickStatement({"0", "5", "12"}, 1),
              "SELECT id, phrase FROM tabla WHERE favourites=2 or c5=2 or c12=2 ORDER BY random() LIMIT 1");
    EXPECT_EQ(pickStatement({"12"}, 1), "SELECT id, phrase FROM tabla WHERE c12=2 ORDER BY random() LIMIT 1");
    // The empty entry, the text that is no number and 46 are dropped, while the valid ids around
    // them still count.
    EXPECT_EQ(pickStatement({"3", "", "x; DROP TABLE tabla", "46", "7"}, 1),
              "SELECT id, phrase FROM tabla WHERE c3=2 or c7=2 ORDER BY random() LIMIT 1");
    EXPECT_EQ(pickStatement({""}, 1), std::nullopt);
}

TEST(ReminderSchedule, TheCategoriesIdsAreReadByTheSameRule) {
    EXPECT_EQ(matchingIdsStatement({"-1"}), std::nullopt) << "the whole collection draws an id directly";
    // UNION removes duplicates, so a quote that is both a favourite and in c5 gives its id once.
    EXPECT_EQ(matchingIdsStatement({"0", "5", "12"}),
              "SELECT id FROM tabla WHERE favourites=2 UNION SELECT id FROM tabla WHERE c5=2 UNION SELECT id FROM tabla "
              "WHERE c12=2 ORDER BY id");
    EXPECT_EQ(matchingIdsStatement({"3", "", "x; DROP TABLE tabla", "46", "7"}),
              "SELECT id FROM tabla WHERE c3=2 UNION SELECT id FROM tabla WHERE c7=2 ORDER BY id");
    EXPECT_EQ(matchingIdsStatement({"46"}), std::nullopt);
    EXPECT_EQ(quoteByIdStatement(1707), "SELECT id, phrase FROM tabla WHERE id=1707");
}

}  // namespace
