/*
 * Feeds a table of doubles, each with its bounds, to wholeInRange and compares the answer with an
 * optional int64. A whole number within the bounds, ends included, comes back as an integer; a
 * fraction, a NaN, an infinity or a value past a bound comes back as nullopt.
 */
#include "services/stored_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using services::wholeInRange;

TEST(WholeInRange, OnlyFiniteWholeNumbersInsideTheRange) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // As a double this rounds up to 2^63, so a bound check made purely in doubles would let the
    // 2^63 row through. That row guards the edge.
    constexpr std::int64_t wide = std::numeric_limits<std::int64_t>::max();
    const struct {
        double value;
        std::int64_t lowest, highest;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {0, 0, 10, 0},
        {7, 1, 7, 7},
        {-3, -5, 5, -3},
        {1767225600, 0, 253402300799, 1767225600},
        {2.5, -wide, wide, std::nullopt},
        {-0.5, -wide, wide, std::nullopt},
        {std::nan(""), -wide, wide, std::nullopt},
        {inf, -wide, wide, std::nullopt},
        {-inf, -wide, wide, std::nullopt},
        {1e19, -wide, wide, std::nullopt},
        {-1e19, -wide, wide, std::nullopt},
        {9223372036854775808.0, -wide, wide, std::nullopt},  // 2^63: one past what an int64 holds
        {1e300, -wide, wide, std::nullopt},
        {101, -100, 100, std::nullopt},
        {-101, -100, 100, std::nullopt},
    };
    // The streamed value tells which row failed.
    for (const auto& c : cases) EXPECT_EQ(wholeInRange(c.value, c.lowest, c.highest), c.expected) << c.value;
}
