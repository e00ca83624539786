/*
 * Pins down the string helpers on short literals: split on one character, trim at both ends, and
 * dropLastCharacter, which edits its argument in place and counts in UTF-8 letters, not bytes.
 */
#include "services/text_helpers.h"

#include <gtest/gtest.h>

using services::split;
using services::trim;
using Pieces = std::vector<std::string>;

// N separators give N + 1 pieces: "" gives one empty piece and "," gives two. The '|' stands for
// itself, not for a pattern.
TEST(Split, KeepsEmptyPiecesAndMatchesLiterally) {
    const struct {
        const char* text;
        char separator;
        Pieces pieces;
    } cases[] = {
        {"-1", ',', {"-1"}},
        {"7-5-PM", '-', {"7", "5", "PM"}},
        {"0,,3", ',', {"0", "", "3"}},
        {"0,12,", ',', {"0", "12", ""}},
        {"", ',', {""}},
        {"a|b", '|', {"a", "b"}},
        {",", ',', {"", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.text, c.separator), c.pieces) << c.text;
}

// The double space inside the last text must survive.
TEST(Trim, RemovesEveryKindOfWhiteSpaceAtBothEndsOnly) {
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(trim(""), "");
    EXPECT_EQ(trim("\nparola\t"), "parola");
    EXPECT_EQ(trim("\v\f\r due  parole \r\n"), "due  parole");
}

// In UTF-8 è and é take two bytes and ’ takes three; each goes in one call. An empty string stays
// empty.
TEST(DropLastCharacter, NeverCutsInsideAnAccentedLetter) {
    std::string text = "Perché è";
    services::dropLastCharacter(text);
    EXPECT_EQ(text, "Perché ");
    services::dropLastCharacter(text);
    services::dropLastCharacter(text);
    EXPECT_EQ(text, "Perch");
    std::string quote = "l’";
    services::dropLastCharacter(quote);
    EXPECT_EQ(quote, "l");
    std::string empty;
    services::dropLastCharacter(empty);
    EXPECT_EQ(empty, "");
}
