/*
 * Runs the two statements of a search, the count and one page, with the condition's patterns bound
 * as parameters. `countMatches` and `readMatchPage` both go through `runStatement`, which opens
 * the database and pauses the reminder scheduler around the call.
 */
#include "services/search_statements.h"

#include <limits>
#include <optional>

namespace services {
namespace {

std::vector<Parameter> bound(const SearchCondition& condition) {
    return {condition.parameters.begin(), condition.parameters.end()};
}

// Opens the connection if needed and holds the scheduler's timer, when there is one, for the
// statement's length.
template <class Run>
int runStatement(MyModules& modules, Run&& run) {
    modules.database.openDB();
    std::optional<NotificationScheduler::StatementPause> pause;
    if (modules.scheduler) pause.emplace(*modules.scheduler);
    // The pause ends when `pause` goes out of scope, after `run` has returned or thrown.
    return run(modules.database);
}

}  // namespace

int searchPages(int count) { return count <= 0 ? 0 : (count + searchPageSize - 1) / searchPageSize; }

// Pages count from 1, so page 3 skips 40 rows.
int searchOffset(int page) { return page <= 1 ? 0 : searchPageSize * (page - 1); }

std::string searchCountStatement(const SearchCondition& condition) {
    return "SELECT count(*) FROM tabla WHERE " + condition.sql;
}

std::string searchPageStatement(const SearchCondition& condition, int page) {
    return "SELECT * FROM tabla WHERE " + condition.sql + " LIMIT " + std::to_string(searchPageSize) + " OFFSET " +
           std::to_string(searchOffset(page));
}

int countMatches(MyModules& modules, const SearchCondition& condition) {
    std::int64_t count = 0;
    const int status = runStatement(modules, [&](QuoteDatabase& db) {
        return db.exec(searchCountStatement(condition), bound(condition), [&](const Row& row) {
            count = row.integer(0).value_or(0);
            // A count has a single row, so reading stops after it.
            return false;
        });
    });
    if (status != 0 || count < 0) return 0;
    // The count is read in 64 bits; one too large for `int` is clamped instead of wrapping.
    return count > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(count);
}

std::optional<std::vector<Quote>> readMatchPage(MyModules& modules, const SearchCondition& condition, int page) {
    std::vector<Quote> quotes;
    const int status = runStatement(modules, [&](QuoteDatabase& db) {
        return db.exec(searchPageStatement(condition, page), bound(condition), [&](const Row& row) {
            quotes.push_back(QuoteDatabase::quoteFromRow(row));
            return true;
        });
    });
    // Rows read before a failure are dropped, so an empty vector means a page with no matches, not
    // an error.
    if (status != 0) return std::nullopt;
    return quotes;
}

}  // namespace services
