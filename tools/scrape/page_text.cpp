#include "tools/scrape/page_text.h"

#include <algorithm>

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
    if (from.empty()) return text;
    std::size_t at = text.find(from);
    if (at == std::string::npos) return text;
    // Built anew rather than replaced in place, which would move the rest of a long text at each match.
    std::string out;
    out.reserve(text.size());
    std::size_t done = 0;
    for (; at != std::string::npos; at = text.find(from, done)) {
        out.append(text, done, at - done).append(to);
        done = at + from.size();
    }
    out.append(text, done, std::string::npos);
    return out;
}

std::string breaksToSlashes(std::string text) {
    text = replaceAll(std::move(text), "<br />", "//");
    text = replaceAll(std::move(text), "<br/>", "//");
    // Only one pair goes, so "x////" becomes "x//".
    if (text.ends_with("//")) text.resize(text.size() - 2);
    return text;
}

std::size_t PageCursor::find(std::string_view marker) const {
    const auto at = m_pos > m_page.size() ? npos : m_page.find(marker, m_pos);
    if (m_searched && m_pos < m_page.size()) *m_searched += (at == npos ? m_page.size() : at + marker.size()) - m_pos;
    return at;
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

PageCursor PageCursor::upTo(std::size_t end) const {
    return PageCursor(m_page.substr(0, std::max(m_pos, std::min(end, m_page.size()))), m_pos, m_searched);
}

}  // namespace tools::scrape
