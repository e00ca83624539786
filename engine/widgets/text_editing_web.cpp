// The WebAssembly build's text editing: there is no ICU there, so the browser's own grapheme
// segmenter (Intl.Segmenter, also in Node) finds the last character, and a decoder that takes
// the same bytes as ICU's U8_NEXT keeps well-formed characters.
#include "engine/widgets/text_editing.h"

#include <emscripten.h>

#include <cstdint>
#include <optional>

// Byte offset of the last grapheme cluster in a well-formed UTF-8 text, or -1 when the engine has
// no segmenter.
EM_JS(int, velmora_last_grapheme_start, (const char* text, int length), {
    if (typeof Intl === "undefined" || typeof Intl.Segmenter === "undefined") return -1;
    const s = UTF8ToString(text, length);
    let last = 0;
    for (const part of new Intl.Segmenter(undefined, {granularity: "grapheme"}).segment(s)) last = part.index;
    return lengthBytesUTF8(s.slice(0, last));
});

namespace engine::widgets {
namespace {

bool isControl(std::uint32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029; }

bool isTrail(std::uint8_t b) { return (b & 0xc0) == 0x80; }

// One code point from s[i]: its value, or nothing for an ill-formed sequence, of which only the
// lead and the trail bytes that could still have been part of it are consumed.
std::optional<std::uint32_t> next(std::string_view s, std::size_t& i) {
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
        if (k == 0 ? (b < low || b > high) : !isTrail(b)) return std::nullopt;
        c = (c << 6) | (b & 0x3f);
        ++i;
    }
    return c;
}

std::size_t lastCodePointStart(std::string_view s) {
    std::size_t i = s.size();
    while (i > 0 && isTrail(static_cast<std::uint8_t>(s[i - 1]))) --i;
    return i > 0 ? i - 1 : 0;
}

}  // namespace

std::string cleanLineInput(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t start = i;
        const auto c = next(utf8, i);
        if (!c || isControl(*c)) continue;
        out.append(utf8.substr(start, i - start));
    }
    return out;
}

std::size_t lastCharacterStart(std::string_view utf8) {
    if (utf8.empty()) return 0;
    const int at = velmora_last_grapheme_start(utf8.data(), static_cast<int>(utf8.size()));
    return at < 0 ? lastCodePointStart(utf8) : static_cast<std::size_t>(at);
}

}  // namespace engine::widgets
