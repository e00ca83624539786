#pragma once
// What the trigram index "tabla_search" (services/quote_indexes.h) can tell of a search's LIKE
// condition. A pattern of the shape "%TEXT%" or "TEXT%" with no wildcard inside TEXT is the same
// as "the column holds TEXT" or "the column starts with TEXT", which the index answers exactly
// for three characters or more (the mark of the text's start counts for one); a pattern with
// wildcards inside still needs every run of three characters between them, which narrows the rows
// the condition then has to be tested on. A pattern with no such run can only be scanned for.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

struct IndexFilter {
    std::string match;   // an FTS5 query over the columns phrase and author of the index
    bool exact = false;  // the rows it finds are exactly the condition's; else a few more
    bool operator==(const IndexFilter&) const = default;
};

// The filter of `column LIKE pattern`, column being "phrase" or "author".
std::optional<IndexFilter> likeFilter(std::string_view column, std::string_view pattern);

// The filter of the conditions joined by OR: nothing unless each has one.
std::optional<IndexFilter> anyOf(const std::vector<std::optional<IndexFilter>>& filters);
// The filter of two conditions joined by AND: either one narrows the rows when the other cannot.
std::optional<IndexFilter> allOf(const std::optional<IndexFilter>& first, const std::optional<IndexFilter>& second);

}  // namespace services
