// The simulator's command line: the wall clock's start and zone.
#include "simulator/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace simulator {
namespace {

// Builds a command line around args, with the program name first and a data folder last. The
// pointers in argv point into the strings of args, so both insertions come before the loop: a
// later one could move the strings.
ParsedOptions parse(std::vector<std::string> args) {
    args.insert(args.begin(), "velmora");
    args.insert(args.end(), {"--data-dir", "/tmp/velmora-options-test"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(ClockOptions, NowIsReadInTheGivenZone) {
    const auto p = parse({"--now", "2026-12-24 21:10:20", "--utc-offset", "3600"});
    // -1 means that the line was accepted and the program may go on; a bad line gives 2.
    ASSERT_EQ(p.exitCode, -1);
    EXPECT_EQ(p.options.now, 1798143020);  // 20:10:20 UTC
    EXPECT_EQ(p.options.utcOffset, 3600);

    // The zone applies to --now wherever it stands on the line.
    const auto swapped = parse({"--utc-offset", "-18000", "--now", "1970-01-01 00:00:00"});
    // Midnight five hours west of UTC is 05:00 UTC: 0 - (-18000) = 18000.
    EXPECT_EQ(swapped.options.now, 18000);
}

// Both options are optionals that stay empty when not given, and neither one fills in the other.
TEST(ClockOptions, EachStandsAlone) {
    const auto none = parse({});
    EXPECT_FALSE(none.options.now);
    EXPECT_FALSE(none.options.utcOffset);

    const auto zoneOnly = parse({"--utc-offset", "-3600"});
    EXPECT_FALSE(zoneOnly.options.now);
    EXPECT_EQ(zoneOnly.options.utcOffset, -3600);

    EXPECT_TRUE(parse({"--now", "2026-06-15 08:30:00"}).options.now);
}

// In turn: no time of day, a day that February lacks, a word for a number, and an offset of 25
// hours.
TEST(ClockOptions, BadValuesStopWithUsageError) {
    EXPECT_EQ(parse({"--now", "2026-12-24"}).exitCode, 2);
    EXPECT_EQ(parse({"--now", "2026-02-30 10:00:00"}).exitCode, 2);
    EXPECT_EQ(parse({"--utc-offset", "one hour"}).exitCode, 2);
    EXPECT_EQ(parse({"--utc-offset", "90000"}).exitCode, 2);
}

}  // namespace
}  // namespace simulator
