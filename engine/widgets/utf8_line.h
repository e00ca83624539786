#pragma once
// One-line input cleaning without ICU, for the WebAssembly build that has none: it takes the same
// bytes as ICU's U8_NEXT (the native build's cleanLineInput), which a test holds it to.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::widgets {

inline bool isLineControl(std::uint32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
}

// The code point at s[i], moving i past it; nothing for an ill-formed sequence, of which only the
// lead and the trail bytes that could still have belonged to it are passed.
inline std::optional<std::uint32_t> nextCodePoint(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<std::uint8_t>(s[i++]);
    if (lead < 0x80) return lead;
    int trails = 0;
    std::uint32_t c = 0;
    std::uint8_t low = 0x80, high = 0xbf;  // the range of the first trail byte
    if (lead >= 0xc2 && lead <= 0xdf) {
        trails = 1;
        c = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        trails = 2;
        c = lead & 0x0f;
        if (lead == 0xe0) low = 0xa0;        // no overlong forms
        else if (lead == 0xed) high = 0x9f;  // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        trails = 3;
        c = lead & 0x07;
        if (lead == 0xf0) low = 0x90;
        else if (lead == 0xf4) high = 0x8f;  // nothing past U+10FFFF
    } else {
        return std::nullopt;
    }
    for (int k = 0; k < trails; ++k) {
        if (i >= s.size()) return std::nullopt;
        const auto b = static_cast<std::uint8_t>(s[i]);
        if (k == 0 ? (b < low || b > high) : (b & 0xc0) != 0x80) return std::nullopt;
        c = (c << 6) | (b & 0x3f);
        ++i;
    }
    return c;
}

// The well-formed, printable characters of `utf8`: no line breaks, tabs or other controls.
inline std::string keepPrintableLine(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t start = i;
        const auto c = nextCodePoint(utf8, i);
        if (c && !isLineControl(*c)) out.append(utf8.substr(start, i - start));
    }
    return out;
}

}  // namespace engine::widgets
