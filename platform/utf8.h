#pragma once
// Walking UTF-8 texts by whole code points, the one place that does it. ICU's header-only U8_
// macros do the work where ICU is present; a build without ICU (the WebAssembly one) gets the
// same rules from the small decoder below, so this header is its only seam.

#include <cstddef>
#include <cstdint>
#include <string_view>

// A build may set VELMORA_UTF8_ICU to 0 to use the decoder below even where ICU exists (its tests
// do, so both halves of the seam keep the same rules).
#ifndef VELMORA_UTF8_ICU
#if __has_include(<unicode/utf8.h>)
#define VELMORA_UTF8_ICU 1
#else
#define VELMORA_UTF8_ICU 0
#endif
#endif
#if VELMORA_UTF8_ICU
#include <unicode/utf8.h>
#endif

namespace platform::utf8 {

// What an ill-formed sequence reads as.
inline constexpr char32_t replacement = 0xFFFD;

struct Decoded {
    char32_t value = 0;  // `replacement` when not valid
    bool valid = false;
};

// The code point at byte `i`, moving `i` past it. An ill-formed sequence (a stray continuation
// byte, an overlong form, a surrogate, a value past U+10FFFF, a cut-off end) is not valid and is
// skipped by its longest ill-formed prefix, at least one byte. `i` must be < s.size().
inline Decoded decode(std::string_view s, std::size_t& i) {
#if VELMORA_UTF8_ICU
    const auto* p = reinterpret_cast<const std::uint8_t*>(s.data());
    auto at = static_cast<std::int32_t>(i);
    UChar32 c = 0;
    U8_NEXT(p, at, static_cast<std::int32_t>(s.size()), c);
    i = static_cast<std::size_t>(at);
    if (c < 0) return {replacement, false};
    return {static_cast<char32_t>(c), true};
#else
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t lead = byte(i++);
    if (lead < 0x80) return {lead, true};
    const int more = lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2 : lead >= 0xF0 && lead <= 0xF4 ? 3 : -1;
    if (more < 0) return {replacement, false};
    char32_t c = lead & (0x3F >> more);
    for (int k = 0; k < more; ++k) {
        if (i >= s.size()) return {replacement, false};
        const std::uint8_t b = byte(i);
        // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
        const std::uint8_t lo = k > 0 ? 0x80 : lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        const std::uint8_t hi = k > 0 ? 0xBF : lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        if (b < lo || b > hi) return {replacement, false};
        c = (c << 6) | (b & 0x3F);
        ++i;
    }
    return {c, true};
#endif
}

// The code point at byte `i`, `replacement` for an ill-formed sequence, moving `i` past it.
inline char32_t next(std::string_view s, std::size_t& i) { return decode(s, i).value; }

// Whether `s` is exactly one well-formed code point.
inline bool isOneCodePoint(std::string_view s) {
    if (s.empty()) return false;
    std::size_t i = 0;
    return decode(s, i).valid && i == s.size();
}

// The start of the code point that ends at byte `end` (0 < end <= s.size()): never inside a
// character, whatever the bytes before it.
inline std::size_t previousStart(std::string_view s, std::size_t end) {
    // A character is at most four bytes: its lead and up to three continuation bytes before `end`.
    std::size_t start = end - 1;
    for (int k = 0; k < 3 && start > 0 && (static_cast<std::uint8_t>(s[start]) & 0xC0) == 0x80; ++k) --start;
    // Only a well-formed sequence that ends exactly at `end` is one character; otherwise the last
    // byte stands alone, as next() would read it.
    std::size_t after = start;
    next(s, after);
    return after == end ? start : end - 1;
}

// How many code points `s` holds, an ill-formed sequence counting as one.
inline std::size_t length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) next(s, i);
    return n;
}

}  // namespace platform::utf8
