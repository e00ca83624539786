/*
 * Turns text of unknown encoding into valid UTF-8 without NUL bytes. repairText walks the text
 * with utf8SequenceAt, copies each valid sequence, and re-encodes every other byte through the
 * Windows-1252 table. isValidUtf8 uses the same walk to recognise text that needs no change, and
 * withoutFirstAndLastCharacter relies on the valid result to cut at whole characters.
 */
#include "tools/scrape/text_repair.h"

#include <array>
#include <cstdint>

namespace tools::scrape {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Windows-1252 from 0x80 to 0x9F; from 0xA0 on it is Latin-1, the byte's own value.
constexpr std::array<char32_t, 32> windows1252{
    0x20AC, replacement, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030,      0x0160, 0x2039, 0x0152, replacement, 0x017D, replacement,
    replacement, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122,      0x0161, 0x203A, 0x0153, replacement, 0x017E, 0x0178};

// Three bytes are enough: the largest value passed in is U+FFFD, from the table. Byte 0x93 maps to
// U+201C and is written as E2 80 9C.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool inRange(std::uint8_t byte, std::uint8_t low, std::uint8_t high) { return byte >= low && byte <= high; }

}  // namespace

// `at` must lie inside the text, as the first byte is read unchecked. Continuation bytes, C0, C1
// and anything above F4 cannot start a sequence and give 0.
std::size_t utf8SequenceAt(std::string_view text, std::size_t at) {
    const auto byteAt = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byteAt(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (inRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (inRange(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;       // no overlong forms
        else if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (inRange(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        else if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // The length is tested first, so a sequence cut off by the end of the text gives 0 and no byte
    // past the end is read.
    if (at + length > text.size() || !inRange(byteAt(at + 1), low, high)) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!inRange(byteAt(at + i), 0x80, 0xBF)) return 0;
    return length;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto length = utf8SequenceAt(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string repairText(std::string_view text, TextRepairs& repairs) {
    if (isValidUtf8(text) && text.find('\0') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (std::size_t at = 0; at < text.size();) {
        // Has to come before the sequence test, which accepts a NUL as a valid one-byte character.
        if (text[at] == '\0') {
            ++repairs.nul;
            ++at;
            continue;
        }
        if (const auto length = utf8SequenceAt(text, at); length != 0) {
            out.append(text, at, length);
            at += length;
            continue;
        }
        // The byte is at least 0x80 here, since lower ones are valid sequences, so the table index
        // stays within 0 to 31. Only one byte is consumed: in E9 C3 A9 the first becomes é and the
        // valid pair after it is kept.
        const auto byte = static_cast<std::uint8_t>(text[at]);
        appendUtf8(out, byte < 0xA0 ? windows1252[byte - 0x80] : char32_t{byte});
        ++repairs.notUtf8;
        ++at;
    }
    return out;
}

std::string withoutFirstAndLastCharacter(std::string_view text) {
    if (text.empty()) return {};
    const auto first = utf8SequenceAt(text, 0);
    // Steps back over continuation bytes to the start of the last character. For “sí”, quotes
    // included, first is 3 and last is 6, which leaves the three bytes of sí. A single character
    // gives last 0, below first, and so an empty result.
    std::size_t last = text.size() - 1;
    while (last > 0 && (static_cast<std::uint8_t>(text[last]) & 0xC0) == 0x80) --last;
    if (first == 0 || last < first) return {};
    return std::string(text.substr(first, last - first));
}

}  // namespace tools::scrape
