/*
 * Small string operations that return new strings built from views; dropLastCharacter alone edits
 * its argument in place.
 */
#include "services/text_helpers.h"

#include "platform/utf8.h"

namespace services {

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // Whatever follows the last separator is added even when empty, so n separators give n
            // + 1 pieces.
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string trim(std::string_view text) {
    constexpr std::string_view whitespace = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(whitespace);
    if (first == std::string_view::npos) return {};
    // Some non-whitespace character exists by now, so this search cannot fail.
    const auto last = text.find_last_not_of(whitespace);
    return std::string(text.substr(first, last - first + 1));
}

void dropLastCharacter(std::string& text) {
    if (text.empty()) return;
    // Erasing from the start of the last character to the end takes all its bytes together.
    text.erase(platform::utf8::previousStart(text, text.size()));
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) out += separator;
        out += pieces[i];
    }
    return out;
}

}  // namespace services
