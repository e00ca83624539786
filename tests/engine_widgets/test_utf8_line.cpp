// The ICU-free line cleaning of the WebAssembly build must keep exactly what the native build's
// ICU-based cleanLineInput keeps, for any bytes a keyboard, a paste or a bad caller may send.
#include "engine/widgets/text_editing.h"
#include "engine/widgets/utf8_line.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using engine::widgets::cleanLineInput;
using engine::widgets::keepPrintableLine;

TEST(Utf8Line, KeepsWhatIcuKeepsForEveryOneAndTwoByteText) {
    for (int a = 0; a < 256; ++a) {
        const std::string one(1, static_cast<char>(a));
        ASSERT_EQ(keepPrintableLine(one), cleanLineInput(one)) << "byte " << a;
        for (int b = 0; b < 256; ++b) {
            const std::string two{static_cast<char>(a), static_cast<char>(b)};
            ASSERT_EQ(keepPrintableLine(two), cleanLineInput(two)) << "bytes " << a << " " << b;
        }
    }
}

TEST(Utf8Line, KeepsWhatIcuKeepsForLongerMixedTexts) {
    // Lead bytes of every length, the edges of their trail ranges, controls and plain letters.
    const unsigned char alphabet[] = {'a', ' ', '\n', 0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf, 0xc0, 0xc2,
                                      0xdf, 0xe0, 0xe2, 0xed, 0xef, 0xf0, 0xf4, 0xf5, 0xff};
    std::mt19937 random(20);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 1), length(3, 9);
    for (int n = 0; n < 200000; ++n) {
        std::string text(length(random), ' ');
        for (char& ch : text) ch = static_cast<char>(alphabet[pick(random)]);
        ASSERT_EQ(keepPrintableLine(text), cleanLineInput(text)) << testing::PrintToString(text);
    }
}

TEST(Utf8Line, KeepsWholeCharactersOfEveryLength) {
    const std::string text = "è €𝄞 👍🏽 🇮🇹";
    EXPECT_EQ(keepPrintableLine(text), text);
    EXPECT_EQ(keepPrintableLine("\xF4\x90\x80\x80" "x"), "x");  // past U+10FFFF
}

}  // namespace
