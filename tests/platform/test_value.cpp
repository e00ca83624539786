// Numbers as stored settings and script arguments write and read them: the same text on every
// build, whatever its C++ library offers.
#include "platform/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// An expected nullopt means the text must be refused as a whole.
struct ParseCase {
    const char* text;
    std::optional<double> expected;
};

class ParseNumber : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumber, ReadsTheWholeTextOrNothing) {
    const auto& c = GetParam();
    const auto got = platform::parseNumber(c.text);
    // Compared before the values, and with ASSERT, so that *got is not read when parsing gave
    // nothing.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
    if (c.expected) {
        EXPECT_DOUBLE_EQ(*got, *c.expected) << c.text;
    }
}

// Several refusals are texts strtod would accept in full or in part: it skips the blank in " 1",
// takes the sign in "+1", reads "0x10" as 16 and stops after 12 in "12abc".
INSTANTIATE_TEST_SUITE_P(Texts, ParseNumber, testing::Values(
    ParseCase{"0", 0.0}, ParseCase{"17", 17.0}, ParseCase{"-2.5", -2.5}, ParseCase{".5", 0.5},
    ParseCase{"1e3", 1000.0}, ParseCase{"-1.25E-2", -0.0125}, ParseCase{"0.1", 0.1},
    ParseCase{"", std::nullopt}, ParseCase{"-", std::nullopt}, ParseCase{" 1", std::nullopt},
    ParseCase{"1 ", std::nullopt}, ParseCase{"+1", std::nullopt}, ParseCase{"0x10", std::nullopt},
    ParseCase{"-0x10", std::nullopt}, ParseCase{"1,5", std::nullopt}, ParseCase{"12abc", std::nullopt},
    ParseCase{"abc", std::nullopt}, ParseCase{"--1", std::nullopt}, ParseCase{"1e", std::nullopt}));

// parseNumber lets these through, so a caller that needs a finite value has to check for itself.
TEST(ParseNumber, NonFiniteSpellingsAreNumbersForTheCallerToJudge) {
    EXPECT_TRUE(std::isinf(*platform::parseNumber("inf")));
    EXPECT_TRUE(std::isinf(*platform::parseNumber("-inf")));
    EXPECT_TRUE(std::isnan(*platform::parseNumber("nan")));
}

TEST(FormatNumber, ShortestTextReadsBackToTheSameNumber) {
    EXPECT_EQ(platform::formatNumber(3), "3");
    EXPECT_EQ(platform::formatNumber(-0.5), "-0.5");
    EXPECT_EQ(platform::formatNumber(0.1), "0.1");
    EXPECT_EQ(platform::formatNumber(1e20), "1e+20");
    // 1.0 / 3 has no short decimal form, and min() is the smallest normal double, so both need
    // many digits and the latter a large negative exponent.
    for (const double n : {0.1, 1.0 / 3, -123.456e-7, 6.02214076e23, std::numeric_limits<double>::min()}) {
        const auto back = platform::parseNumber(platform::formatNumber(n));
        ASSERT_TRUE(back) << n;
        // Exact equality on purpose: EXPECT_DOUBLE_EQ would accept a neighbouring double.
        EXPECT_EQ(*back, n);
    }
}

}  // namespace
