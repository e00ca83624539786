#pragma once
// The search query language: plain terms, exact terms in double quotes (straight ones, “ ” or
// « ») and author terms after "author:", one or two of them joined at a "|". The builder turns the field's text into a
// condition on `tabla` whose LIKE patterns travel as bound parameter values, so nothing the user
// types can change what the statement does. "%" and "_" typed by the user still act as LIKE
// wildcards, as the hint panel promises prefix matching; letters A to Z match either case.

#include "services/search_index.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// A WHERE condition with one "?" per pattern, the patterns in the same order, and what the search
// index can tell of it (nothing: the statements read every row).
struct SearchCondition {
    std::string sql;
    std::vector<std::string> parameters;
    std::optional<IndexFilter> index = std::nullopt;
    bool operator==(const SearchCondition&) const = default;
};

struct SearchQuery {
    std::string query;  // the trimmed text, which the screen remembers
    std::optional<SearchCondition> condition;  // nothing for an empty query: no statement runs
};

enum class TermKind { Plain, Exact, Author };

// A term's condition: its patterns joined by OR, unparenthesised.
SearchCondition termCondition(TermKind kind, std::string_view text);

// The whole builder: trim, split at "|" (the first two parts only, untrimmed), classify, join.
SearchQuery buildSearchQuery(std::string_view text);

}  // namespace services
