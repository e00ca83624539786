/*
 * Wraps text by walking it once, taking a run of white space and the word after it as a pair. Each
 * pair is judged as a whole, since the white space is kept or replaced depending on the word's
 * length. `makeWrappedText` then measures the result and decides between it and the engine's own
 * wrapping.
 */
#include "screens/search/word_wrap.h"

namespace screens::search {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string wrapWords(std::string_view text, std::size_t limit) {
    std::string out;
    out.reserve(text.size());
    std::size_t lineStart = 0;  // in `out`
    bool firstWord = true;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t spaceStart = i;
        while (i < text.size() && isSpace(text[i])) ++i;
        const std::string_view space = text.substr(spaceStart, i - spaceStart);
        const std::size_t wordStart = i;
        while (i < text.size() && !isSpace(text[i])) ++i;
        const std::string_view word = text.substr(wordStart, i - wordStart);
        if (word.empty()) {  // white space at the end stays
            out += space;
            break;
        }
        // The last break in the run counts, so only the white space after it is charged to the new
        // line.
        if (const auto brk = space.rfind('\n'); brk != std::string_view::npos)
            lineStart = out.size() + brk + 1;
        const std::size_t lineBytes = out.size() + space.size() + word.size() - lineStart;
        // With limit 5, "ab cd ef" keeps "cd" (2 + 1 + 2 = 5) but moves "ef" (5 + 1 + 2 = 8),
        // giving "ab cd\nef".
        if (!firstWord && !space.empty() && lineBytes > limit) {
            out += '\n';
            lineStart = out.size();
        } else {
            out += space;
        }
        out += word;
        firstWord = false;
    }
    return out;
}

std::shared_ptr<engine::Text> makeWrappedText(const std::shared_ptr<engine::FontLibrary>& fonts,
                                              engine::TextOptions options, std::size_t limit, double maxWidth) {
    // Kept because the fallback must wrap the unbroken text, without the breaks put in below.
    const std::string whole = options.text;
    options.text = wrapWords(whole, limit);
    options.wrapWidth = 0;
    auto text = std::make_shared<engine::Text>(fonts, options);
    if (text->measuredWidth() > maxWidth) {
        text->setText(whole);
        text->setWrapWidth(maxWidth);
    }
    return text;
}

}  // namespace screens::search
