/*
 * Pairs byte strings with the code points, validity flags and last start expected of them, and
 * runs platform::utf8 over the lot. runDecodeCases walks each string with decode, then asks
 * previousStart and length about the same bytes. A test that forces one decoder defines
 * VELMORA_UTF8_ICU before including this header.
 */
#pragma once
// The UTF-8 rules both halves of platform/utf8.h follow, as one table: the ICU macros and the
// decoder of builds without ICU each run it.
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace utf8test {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<char32_t> values;  // one per code point read, `replacement` for ill-formed ones
    std::vector<bool> valid;
    // For "città è" this is 7: the string has 9 bytes and its last letter takes two of them.
    std::size_t lastStart;         // previousStart(bytes, size)
};

inline const std::vector<DecodeCase>& decodeCases() {
    using platform::utf8::replacement;
    // An ill-formed piece is the longest prefix that could still have become a character. E2 80
    // before "z" is such a prefix and gives one replacement, while C0 can start nothing and ED
    // cannot be followed by A0, so there each byte gives its own.
    static const std::vector<DecodeCase> cases = {
        {"ascii", "ab", {'a', 'b'}, {true, true}, 1},
        {"accents", "città è", {'c', 'i', 't', 't', 0xE0, ' ', 0xE8}, {true, true, true, true, true, true, true}, 7},
        {"three_bytes", "\xE2\x80\xA6", {0x2026}, {true}, 0},
        {"four_bytes", "a\xF0\x9F\x98\x80", {'a', 0x1F600}, {true, true}, 1},
        {"stray_continuation", "a\x80", {'a', replacement}, {true, false}, 1},
        {"cut_off_end", "a\xC3", {'a', replacement}, {true, false}, 1},
        {"overlong", "\xC0\xAF", {replacement, replacement}, {false, false}, 1},
        {"surrogate", "\xED\xA0\x80", {replacement, replacement, replacement}, {false, false, false}, 2},
        {"past_the_last_code_point", "\xF4\x90\x80\x80", {replacement, replacement, replacement, replacement},
         {false, false, false, false}, 3},
        {"truncated_then_ascii", "\xE2\x80z", {replacement, 'z'}, {false, true}, 2},
    };
    return cases;
}

inline void runDecodeCases() {
    for (const auto& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        std::vector<char32_t> values;
        std::vector<bool> valid;
        // The loop has no increment because decode moves i past what it read.
        for (std::size_t i = 0; i < c.bytes.size();) {
            const auto d = platform::utf8::decode(c.bytes, i);
            values.push_back(d.value);
            valid.push_back(d.valid);
        }
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(valid, c.valid);
        EXPECT_EQ(platform::utf8::previousStart(c.bytes, c.bytes.size()), c.lastStart);
        EXPECT_EQ(platform::utf8::length(c.bytes), c.values.size());
    }
    EXPECT_TRUE(platform::utf8::isOneCodePoint("\xC3\xA8"));
    // A lone lead byte decodes to one value, but an ill-formed one, so counting is not enough.
    EXPECT_FALSE(platform::utf8::isOneCodePoint("\xC3"));
    EXPECT_FALSE(platform::utf8::isOneCodePoint("ab"));
    EXPECT_FALSE(platform::utf8::isOneCodePoint(""));
}

}  // namespace utf8test
