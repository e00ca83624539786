/*
 * Supplies the text steps the page readers share: cleaning of a piece of text, and a cursor that
 * moves only when its marker is found.
 */
#include "tools/scrape/page_text.h"

namespace tools::scrape {

namespace {
constexpr std::string_view whiteSpace = " \t\n\r\f\v";
}

std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(whiteSpace);
    if (first == npos) return {};
    const auto last = text.find_last_not_of(whiteSpace);
    return std::string(text.substr(first, last - first + 1));
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty `from` matches at each position, so the loop below would not end.
    if (from.empty()) return text;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Going on behind the inserted text keeps `to` from being searched again: "a" to "aa"
        // would otherwise never finish.
        at += to.size();
    }
    return text;
}

std::string breaksToSlashes(std::string text) {
    text = replaceAll(std::move(text), "<br />", "//");
    text = replaceAll(std::move(text), "<br/>", "//");
    // Only one pair goes, so "x////" becomes "x//".
    if (text.ends_with("//")) text.resize(text.size() - 2);
    return text;
}

bool PageCursor::skipPast(std::string_view marker) {
    const auto at = find(marker);
    if (at == npos) return false;
    m_pos = at + marker.size();
    return true;
}

std::optional<std::string> PageCursor::takeUntil(std::string_view end) {
    const auto at = find(end);
    if (at == npos) return std::nullopt;
    std::string text(m_page.substr(m_pos, at - m_pos));
    m_pos = at + end.size();
    return text;
}

bool comesFirst(const PageCursor& cursor, std::string_view marker, std::string_view next) {
    const auto at = cursor.find(marker);
    // A missing marker gives false even when `next` is missing too.
    if (at == npos) return false;
    const auto following = cursor.find(next);
    return following == npos || at < following;
}

}  // namespace tools::scrape
