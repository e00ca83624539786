#include "services/search_query.h"

#include "services/text_helpers.h"

namespace services {
namespace {

constexpr std::string_view authorPrefix = "author:";

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// One straight double quote alone counts too: it starts and ends the term.
bool isQuoted(std::string_view text) { return !text.empty() && text.front() == '"' && text.back() == '"'; }

std::string_view unquoted(std::string_view text) { return text.size() < 2 ? std::string_view{} : text.substr(1, text.size() - 2); }

// What lies on either side of the term's text, and the column it tests.
struct Pattern {
    const char* column;
    const char* before;
    const char* after;
};

constexpr Pattern plainPatterns[] = {{"phrase", "% ", "%"}, {"phrase", "", "%"}};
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
        const SearchCondition left =
            isQuoted(first) ? termCondition(TermKind::Exact, unquoted(first)) : termCondition(TermKind::Plain, first);
        if (startsWith(second, authorPrefix)) {
            out.condition = join(left, "AND", termCondition(TermKind::Author, second.substr(authorPrefix.size())));
        } else {
            const SearchCondition right = isQuoted(second) ? termCondition(TermKind::Exact, unquoted(second))
                                                           : termCondition(TermKind::Plain, second);
            out.condition = join(left, "OR", right);
        }
    } else if (startsWith(query, authorPrefix)) {
        out.condition = termCondition(TermKind::Author, query.substr(authorPrefix.size()));
    } else if (isQuoted(query)) {
        out.condition = termCondition(TermKind::Exact, unquoted(query));
    } else {
        out.condition = termCondition(TermKind::Plain, query);
    }
    return out;
}

}  // namespace services
