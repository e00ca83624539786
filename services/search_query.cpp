#include "services/search_query.h"

#include "services/text_helpers.h"

namespace services {
namespace {

constexpr std::string_view authorPrefix = "author:";

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The pairs that mark an exact term. A phone's smart punctuation turns the straight quotes a
// person types into typographic ones, and the hint panel itself shows “amore”; Italian writing
// also quotes with guillemets. The closing mark must match the opening one.
struct QuotePair {
    std::string_view open, close;
};
constexpr QuotePair quotePairs[] = {{"\"", "\""}, {"\u201C", "\u201D"}, {"\u00AB", "\u00BB"}};

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The word between the marks of an exact term; nothing when the text is not one. One straight
// double quote alone counts too: it starts and ends the term, with an empty word.
std::optional<std::string_view> exactWord(std::string_view text) {
    if (text == "\"") return std::string_view{};
    for (const QuotePair& q : quotePairs) {
        if (text.size() >= q.open.size() + q.close.size() && startsWith(text, q.open) && endsWith(text, q.close))
            return text.substr(q.open.size(), text.size() - q.open.size() - q.close.size());
    }
    return std::nullopt;
}

// An exact term when the text is quoted, a plain one otherwise.
SearchCondition exactOrPlain(std::string_view text) {
    if (const auto word = exactWord(text)) return termCondition(TermKind::Exact, *word);
    return termCondition(TermKind::Plain, text);
}

// What lies on either side of the term's text, and the column it tests.
struct Pattern {
    const char* column;
    const char* before;
    const char* after;
};

// Words are matched from their beginning, after a space or at the start of the phrase: "amor"
// gives "% amor%" and "amor%".
constexpr Pattern plainPatterns[] = {{"phrase", "% ", "%"}, {"phrase", "", "%"}};
// An exact term must be followed by a space, a full stop, or a comma and a space.
constexpr Pattern exactPatterns[] = {
    {"phrase", "% ", " %"}, {"phrase", "", " %"}, {"phrase", "% ", ".%"}, {"phrase", "% ", ", %"}};
constexpr Pattern authorPatterns[] = {{"author", "", "%"}, {"author", "% ", "%"}};

template <std::size_t N>
SearchCondition fromPatterns(const Pattern (&patterns)[N], std::string_view text) {
    SearchCondition out;
    std::vector<std::optional<IndexFilter>> filters;
    for (const Pattern& p : patterns) {
        if (!out.sql.empty()) out.sql += " OR ";
        out.sql += p.column;
        out.sql += " LIKE ?";
        out.parameters.push_back(std::string(p.before) + std::string(text) + p.after);
        filters.push_back(likeFilter(p.column, out.parameters.back()));
    }
    out.index = anyOf(filters);
    return out;
}

SearchCondition join(const SearchCondition& first, std::string_view op, const SearchCondition& second) {
    SearchCondition out;
    out.sql = "(" + first.sql + ") " + std::string(op) + " (" + second.sql + ")";
    out.parameters = first.parameters;
    out.parameters.insert(out.parameters.end(), second.parameters.begin(), second.parameters.end());
    out.index = op == "AND" ? allOf(first.index, second.index) : anyOf({first.index, second.index});
    return out;
}

}  // namespace

SearchCondition termCondition(TermKind kind, std::string_view text) {
    switch (kind) {
        case TermKind::Exact: return fromPatterns(exactPatterns, text);
        case TermKind::Author: return fromPatterns(authorPatterns, text);
        case TermKind::Plain: break;
    }
    return fromPatterns(plainPatterns, text);
}

SearchQuery buildSearchQuery(std::string_view text) {
    SearchQuery out;
    out.query = trim(text);
    const std::string_view query = out.query;
    if (query.empty()) return out;

    if (query.find('|') != std::string_view::npos) {
        const std::vector<std::string> parts = split(query, '|');
        const std::string_view first = parts[0], second = parts[1];
        // "author:" means nothing in the first part.
        const SearchCondition left = exactOrPlain(first);
        if (startsWith(second, authorPrefix))
            out.condition = join(left, "AND", termCondition(TermKind::Author, second.substr(authorPrefix.size())));
        else
            out.condition = join(left, "OR", exactOrPlain(second));
    } else if (startsWith(query, authorPrefix)) {
        out.condition = termCondition(TermKind::Author, query.substr(authorPrefix.size()));
    } else {
        out.condition = exactOrPlain(query);
    }
    return out;
}

}  // namespace services
