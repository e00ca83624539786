// The WebAssembly build's text editing: there is no ICU there, so the browser's own grapheme
// segmenter (Intl.Segmenter, also in Node) finds the last character, and utf8_line.h keeps the
// well-formed characters.
#include "engine/widgets/text_editing.h"
#include "engine/widgets/utf8_line.h"

#include <emscripten.h>

#include <cstdint>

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

std::size_t lastCodePointStart(std::string_view s) {
    std::size_t i = s.size();
    while (i > 0 && (static_cast<std::uint8_t>(s[i - 1]) & 0xc0) == 0x80) --i;
    return i > 0 ? i - 1 : 0;
}

}  // namespace

std::string cleanLineInput(std::string_view utf8) { return keepPrintableLine(utf8); }

std::size_t lastCharacterStart(std::string_view utf8) {
    if (utf8.empty()) return 0;
    const int at = velmora_last_grapheme_start(utf8.data(), static_cast<int>(utf8.size()));
    return at < 0 ? lastCodePointStart(utf8) : static_cast<std::size_t>(at);
}

}  // namespace engine::widgets
