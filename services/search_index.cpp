#include "services/search_index.h"

namespace services {
namespace {

constexpr char startMark = '\x01';
constexpr std::size_t trigram = 3;

bool isWildcard(char ch) { return ch == '%' || ch == '_'; }

// Characters, not bytes: the index cuts the text into runs of three UTF-8 characters.
std::size_t characters(std::string_view text) {
    std::size_t n = 0;
    for (const char ch : text)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    return n;
}

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& ch : out)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return out;
}

// An FTS5 string: everything between the double quotes is literal, a double quote doubled.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        if (ch == '"') out += '"';
        out += ch;
    }
    return out + '"';
}

// The column holds `piece` (or, anchored, starts with it; the piece then begins with the mark).
std::string phrase(std::string_view column, std::string_view piece, bool anchored) {
    return "({" + std::string(column) + "} : " + (anchored ? "^" : "") + quoted(asciiLower(piece)) + ")";
}

std::optional<IndexFilter> exactFilter(std::string_view column, std::string_view pattern) {
    if (pattern.size() < 2 || pattern.back() != '%') return std::nullopt;
    std::string_view text = pattern.substr(0, pattern.size() - 1);
    const bool anchored = text.front() != '%';
    if (!anchored) text.remove_prefix(1);
    for (const char ch : text)
        if (isWildcard(ch) || ch == startMark) return std::nullopt;
    const std::string piece = anchored ? startMark + std::string(text) : std::string(text);
    if (characters(piece) < trigram) return std::nullopt;
    return IndexFilter{phrase(column, piece, anchored), true};
}

// Every run between wildcards must be in the column; a run the pattern starts with, at its start.
std::optional<IndexFilter> runsFilter(std::string_view column, std::string_view pattern) {
    std::string match;
    std::size_t at = 0;
    while (at <= pattern.size()) {
        std::size_t end = at;
        while (end < pattern.size() && !isWildcard(pattern[end])) ++end;
        const std::string_view run = pattern.substr(at, end - at);
        const bool anchored = at == 0;
        const std::string piece = anchored ? startMark + std::string(run) : std::string(run);
        if (!run.empty() && characters(piece) >= trigram) {
            if (!match.empty()) match += " AND ";
            match += phrase(column, piece, anchored);
        }
        at = end + 1;
    }
    if (match.empty()) return std::nullopt;
    return IndexFilter{match, false};
}

}  // namespace

std::optional<IndexFilter> likeFilter(std::string_view column, std::string_view pattern) {
    // LIKE ends a pattern at a NUL character; the index would not.
    if (pattern.find('\0') != std::string_view::npos) return std::nullopt;
    if (auto exact = exactFilter(column, pattern)) return exact;
    return runsFilter(column, pattern);
}

std::optional<IndexFilter> anyOf(const std::vector<std::optional<IndexFilter>>& filters) {
    if (filters.empty()) return std::nullopt;
    IndexFilter out{"", true};
    for (const auto& f : filters) {
        if (!f) return std::nullopt;
        if (!out.match.empty()) out.match += " OR ";
        out.match += "(" + f->match + ")";
        out.exact = out.exact && f->exact;
    }
    return out;
}

std::optional<IndexFilter> allOf(const std::optional<IndexFilter>& first, const std::optional<IndexFilter>& second) {
    if (first && second)
        return IndexFilter{"(" + first->match + ") AND (" + second->match + ")", first->exact && second->exact};
    const auto& one = first ? first : second;
    if (!one) return std::nullopt;
    return IndexFilter{one->match, false};
}

}  // namespace services
