/*
 * Filters text on its way into a one-line field and finds where the last visible character begins.
 * Both functions work in UTF-8 byte offsets and keep no state, so a caller can cut its string at
 * the returned offset. When an ICU call fails, the search falls back from whole clusters to single
 * code points.
 */
#include "engine/widgets/text_editing.h"

#include "platform/utf8.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <cstdint>
#include <memory>

namespace engine::widgets {
namespace {

bool isControl(UChar32 c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029; }

// The last code point's start: the fallback when ICU cannot make a break iterator.
std::size_t lastCodePointStart(std::string_view s) { return platform::utf8::previousStart(s, s.size()); }

}  // namespace

std::string cleanLineInput(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t start = i;
        const auto c = platform::utf8::decode(utf8, i);
        // The loop relies on decode having moved i forward even for an ill-formed sequence, as
        // `continue` goes straight to the next round. "a\tb" comes out as "ab".
        if (!c.valid || isControl(static_cast<UChar32>(c.value))) continue;
        out.append(utf8.substr(start, i - start));
    }
    return out;
}

std::size_t lastCharacterStart(std::string_view utf8) {
    if (utf8.empty()) return 0;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UText, decltype(&utext_close)> text(
        utext_openUTF8(nullptr, utf8.data(), static_cast<std::int64_t>(utf8.size()), &status), &utext_close);
    if (U_FAILURE(status)) return lastCodePointStart(utf8);
    std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> breaks(
        ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status), &ubrk_close);
    if (U_FAILURE(status)) return lastCodePointStart(utf8);
    ubrk_setUText(breaks.get(), text.get(), &status);
    if (U_FAILURE(status)) return lastCodePointStart(utf8);
    // UTF-8 texts are indexed in bytes.
    const std::int32_t at = ubrk_preceding(breaks.get(), static_cast<std::int32_t>(utf8.size()));
    return at == UBRK_DONE ? 0 : static_cast<std::size_t>(at);
}

}  // namespace engine::widgets
