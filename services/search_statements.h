#pragma once
// The two statements of a search: the number of matching quotes, and one page of at most 20 of
// them in the table's stored order, so that pages and count agree. Where the search index can
// find the matches (services/search_index.h) the statements ask it instead of reading every row;
// the answers are the same. Each statement holds the reminder scheduler's timer while it runs.

#include "services/my_modules.h"
#include "services/quote_database.h"
#include "services/search_query.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace services {

inline constexpr int searchPageSize = 20;

// count ÷ 20, rounded up: 41 → 3, 40 → 2, 0 → 0.
int searchPages(int count);
// The offset of page p (from 1): 20 × (p − 1); pages below 1 read the first.
int searchOffset(int page);

// The statements that read every row, where the index cannot serve.
std::string searchCountStatement(const SearchCondition& condition);
std::string searchPageStatement(const SearchCondition& condition, int page);

// The number of matches; 0 when the statement fails.
int countMatches(MyModules& modules, const SearchCondition& condition);
// The quotes of page p, or nothing when the statement fails.
std::optional<std::vector<Quote>> readMatchPage(MyModules& modules, const SearchCondition& condition, int page);

// The count of the last condition, kept while the database does not change: turning the pages of
// one query counts it once. A failed count (0) is not kept.
class MatchCounter {
public:
    int count(MyModules& modules, const SearchCondition& condition);

private:
    struct Kept {
        SearchCondition condition;
        std::int64_t changes = 0;
        int count = 0;
    };
    std::optional<Kept> m_kept;
};

}  // namespace services
