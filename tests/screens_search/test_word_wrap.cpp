/*
 * Checks the rule that wraps a text at a byte limit: where a word would end past it, the white
 * space before that word becomes one line break. A table of short cases covers the rule's edges,
 * and a separate test wraps a long phrase, measures each line and joins the lines again to show
 * that nothing was lost.
 */
#include "screens/search/word_wrap.h"

#include <gtest/gtest.h>

namespace {

using screens::search::wrapWords;

struct Case {
    const char* name;
    std::string text;
    std::size_t limit;
    std::string expected;
};

class WrapWords : public testing::TestWithParam<Case> {};

TEST_P(WrapWords, BreaksBeforeTheWordThatPassesTheLimit) {
    EXPECT_EQ(wrapWords(GetParam().text, GetParam().limit), GetParam().expected);
}

// "uno due tre" has 11 bytes, so it fits a limit of 11, while at 10 "tre" would end past it and
// moves down. In UTF-8 "è" takes two bytes: "è è" is 5 and fits, and "perché no" is 10 and breaks
// at 9.
INSTANTIATE_TEST_SUITE_P(
    Rule, WrapWords,
    testing::Values(
        Case{"FitsUnchanged", "uno due tre", 11, "uno due tre"},
        Case{"BreaksWhenTheWordEndsPastTheLimit", "uno due tre", 10, "uno due\ntre"},
        Case{"EachLineCountsFromItsOwnStart", "aa bb cc dd ee", 5, "aa bb\ncc dd\nee"},
        Case{"AccentedLettersCountTwoBytes", "è è è", 5, "è è\nè"},
        Case{"ByteCountNotLetterCount", "perché no", 9, "perché\nno"},
        Case{"FirstWordNeverMoves", "lunghissimaparola corta", 5, "lunghissimaparola\ncorta"},
        Case{"LongWordStandsAlone", "a lunghissimaparola b", 5, "a\nlunghissimaparola\nb"},
        Case{"RunOfSpacesBecomesOneBreak", "uno    due", 6, "uno\ndue"},
        Case{"SpacesThatStayAreKept", "uno  due   tre", 20, "uno  due   tre"},
        Case{"SpacesCountInTheLine", "ab    cd", 7, "ab\ncd"},
        Case{"LeadingAndTrailingSpaceStay", "  uno due  ", 20, "  uno due  "},
        Case{"TabsAreWhiteSpace", "uno\tdue", 4, "uno\ndue"},
        Case{"ExistingBreakStartsANewLine", "uno due\ntre quattro", 11, "uno due\ntre quattro"},
        Case{"Empty", "", 10, ""}));

TEST(WrapWordsLimit, SeventyTwoBytesOnAShippedLongPhrase) {
    const std::string phrase =
        "La mente non ha bisogno di essere riempita come un vaso: come la legna, le basta una scintilla che "
        "accenda il desiderio di pensare da sé e l’amore per la verità.";
    const std::string wrapped = wrapWords(phrase, 72);
    std::size_t start = 0;
    std::string rejoined;
    while (start <= wrapped.size()) {
        // The last line has no break after it; find() then gives npos, and the smaller value is
        // the text's end.
        const std::size_t end = std::min(wrapped.find('\n', start), wrapped.size());
        const std::string line = wrapped.substr(start, end - start);
        EXPECT_LE(line.size(), 72u) << line;
        // Joining with one space restores the phrase because its words are separated by single
        // spaces.
        rejoined += (rejoined.empty() ? "" : " ") + line;
        start = end + 1;
    }
    EXPECT_EQ(rejoined, phrase);
    EXPECT_NE(wrapped.find('\n'), std::string::npos);
}

}  // namespace
