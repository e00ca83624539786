// The settings record read back: the reminder mirrors and the alternate-launch rule, as the
// startup scene and the viewer built for a notification launch both apply them.
#include "platform/fake/fake_preferences.h"
#include "services/stored_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using services::AlternateLaunch;
using services::ReminderSettings;
namespace key = services::key;

// Tests that skip seed() read an empty store.
class StoredSettings : public ::testing::Test {
protected:
    // Puts the record under the one category that the settings readers look in.
    void seed(const platform::Record& r) { prefs.seed(services::prefsCategory, r); }

    // Declared before prefs, which is constructed from it: members are built in declaration order.
    platform::fake::CallLog log;
    platform::fake::FakePreferences prefs{log};
};

// Each stored value replaces the one in the default-built settings. The categories are stored as
// one comma-separated string, so "0,12" comes back as two entries.
TEST_F(StoredSettings, RemindersReadEveryStoredKey) {
    seed({{key::notifFrecuency, 43200},
          {key::notifTime, 1767000000},
          {key::notifCateg, "0,12"},
          {key::notifStatus, 0},
          {key::notifSchedule, "8-0-AM"}});
    const ReminderSettings r = services::readReminderSettings(prefs, ReminderSettings{});
    EXPECT_EQ(r.notifFrecuency, 43200);
    EXPECT_EQ(r.notifTime, 1767000000);
    EXPECT_EQ(r.notifCateg, (std::vector<std::string>{"0", "12"}));
    EXPECT_EQ(r.notifStatus, 0);
    EXPECT_EQ(r.notifSchedule, "8-0-AM");
}

// Nothing is seeded, so every key is absent. Frequency and schedule then come from the settings
// passed in, while time, categories and status go to fixed defaults, whatever the caller held.
TEST_F(StoredSettings, RemindersMissingFromTheStoreKeepOrTakeTheirDefaults) {
    ReminderSettings current;
    current.notifFrecuency = 3600;
    // Time, categories and status start out different from their defaults (99 against 0, "5"
    // against "-1", 0 against 1), so a value wrongly carried over would show.
    current.notifTime = 99;
    current.notifCateg = std::vector<std::string>{"5"};
    current.notifStatus = 0;
    current.notifSchedule = "7-5-PM";
    const ReminderSettings r = services::readReminderSettings(prefs, current);
    EXPECT_EQ(r.notifFrecuency, 3600) << "the frequency stays";
    EXPECT_EQ(r.notifSchedule, "7-5-PM") << "the time of day stays";
    EXPECT_EQ(r.notifTime, 0);
    EXPECT_EQ(r.notifCateg, std::vector<std::string>{"-1"});
    EXPECT_EQ(r.notifStatus, 1);
}

// The empty piece between two commas stays as an entry, so the positions of the others do not
// shift.
TEST_F(StoredSettings, RemindersKeepEmptyCategoryEntries) {
    seed({{key::notifCateg, "0,,3"}});
    EXPECT_EQ(services::readReminderSettings(prefs, {}).notifCateg, (std::vector<std::string>{"0", "", "3"}));
}

// None of these doubles fits an int64: NaN, 1e300, minus infinity and 2^63. They have to be turned
// down before any cast, since converting such a double to an integer is undefined behaviour in
// C++.
TEST_F(StoredSettings, DamagedNumbersReadAsAbsent) {
    seed({{key::notifFrecuency, std::numeric_limits<double>::quiet_NaN()},
          {key::notifTime, 1e300},
          {key::notifStatus, -std::numeric_limits<double>::infinity()},
          {key::contadorDeInterstitials, 9223372036854775808.0}});
    const ReminderSettings r = services::readReminderSettings(prefs, ReminderSettings{});
    EXPECT_EQ(r.notifFrecuency, services::defaultFrequency);
    EXPECT_EQ(r.notifTime, 0);
    EXPECT_EQ(r.notifStatus, 1);
    EXPECT_EQ(services::storedWhole(prefs, key::contadorDeInterstitials), std::nullopt);
}

// Digits in a string are not parsed into a number, and a number is not turned into text: both keys
// fall to their defaults.
TEST_F(StoredSettings, AWrongTypeReadsAsAbsent) {
    seed({{key::notifTime, "1767000000"}, {key::notifCateg, 12}});
    const ReminderSettings r = services::readReminderSettings(prefs, ReminderSettings{});
    EXPECT_EQ(r.notifTime, 0);
    EXPECT_EQ(r.notifCateg, std::vector<std::string>{"-1"});
}

// storedWhole turns down the fraction 41.6 and 3e9, which is above the int limit of 2147483647,
// but lets -2 through. The frequency has a stricter rule of its own: 0 is a whole number, yet the
// reader replaces it.
TEST_F(StoredSettings, OnlyWholeNumbersInRangeBecomeIntegers) {
    seed({{key::notifTime, 41.6}, {key::versionDB, -2}, {key::notifFrecuency, 0}, {key::notifStatus, 3e9}});
    EXPECT_EQ(services::storedWhole(prefs, key::notifTime), std::nullopt) << "a fraction is no count";
    EXPECT_EQ(services::storedWhole(prefs, key::versionDB), -2);
    EXPECT_EQ(services::storedWhole(prefs, key::notifStatus), std::nullopt) << "beyond an int";
    const ReminderSettings r = services::readReminderSettings(prefs, ReminderSettings{});
    EXPECT_EQ(r.notifFrecuency, services::defaultFrequency) << "no frequency of 0 seconds";
    EXPECT_EQ(r.notifTime, 0);
    EXPECT_EQ(r.notifStatus, 1);
}

// One row of the table. An empty stored means that no counter was saved, and a rate of "0" means
// not rated yet. Both results are a flag, then the counter that follows.
struct LaunchCase {
    const char* name;
    std::optional<std::int64_t> stored;
    const char* rate;
    AlternateLaunch atStart;
    AlternateLaunch forNotification;
};

class AlternateLaunchRule : public ::testing::TestWithParam<LaunchCase> {};

// Only the start rule takes the rate. For a notification the counter alone decides, so the rated
// rows differ between the two results.
TEST_P(AlternateLaunchRule, RaisesOnEverySecondStartAndAlwaysOnceRated) {
    const auto& c = GetParam();
    EXPECT_EQ(services::alternateLaunchAtStart(c.stored, c.rate), c.atStart);
    EXPECT_EQ(services::alternateLaunchForNotification(c.stored), c.forNotification);
}

// A counter below 1 gives false and counter + 1: 0 becomes 1, -3 becomes -2. From 1 up it gives
// true and 0, so the largest int64 is reset and not incremented past its limit. A rate other than
// "0", even an empty one, gives true and 0 at start. The names become part of the test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, AlternateLaunchRule,
    ::testing::Values(
        LaunchCase{"just_raised", 0, "0", {false, 1}, {false, 1}},
        LaunchCase{"absent_counts_as_0", std::nullopt, "0", {false, 1}, {false, 1}},
        LaunchCase{"second_start", 1, "0", {true, 0}, {true, 0}},
        LaunchCase{"rated_by_version", 0, "1.0.0", {true, 0}, {false, 1}},
        LaunchCase{"rated_by_time", 0, "1767000000", {true, 0}, {false, 1}},
        LaunchCase{"empty_rate_counts_as_rated", 0, "", {true, 0}, {false, 1}},
        LaunchCase{"large_counter", std::numeric_limits<std::int64_t>::max(), "0", {true, 0}, {true, 0}},
        LaunchCase{"negative_counter", -3, "0", {false, -2}, {false, -2}}),
    [](const ::testing::TestParamInfo<LaunchCase>& p) { return std::string(p.param.name); });

}  // namespace
