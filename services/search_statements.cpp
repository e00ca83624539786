/*
 * Counts a search's matches and reads them a page at a time, through the trigram index where it
 * can serve and by a scan of `tabla` otherwise. Counting and reading share one helper that opens
 * the database and pauses the scheduler, and both fall back to the scan when the index statement
 * returns an error. Inside, a failed count stays distinct from zero matches, so the counter can
 * tell what is worth keeping.
 */
#include "services/search_statements.h"

#include <limits>
#include <optional>

namespace services {
namespace {

std::vector<Parameter> bound(const SearchCondition& condition) {
    return {condition.parameters.begin(), condition.parameters.end()};
}

constexpr const char* indexMatch = "SELECT rowid FROM tabla_search WHERE tabla_search MATCH ?";

// The index builders below dereference `condition.index` unchecked, so they may run only after
// this returned true.
bool byIndex(MyModules& modules, const SearchCondition& condition) {
    return condition.index && modules.database.hasSearchIndex();
}

// With the index, the index finds the rows; when it finds a few more, the condition sorts them.
std::string indexCountStatement(const SearchCondition& condition) {
    if (condition.index->exact) return "SELECT count(*) FROM tabla_search WHERE tabla_search MATCH ?";
    // The parentheses around the condition matter: its patterns are joined by OR, and AND binds
    // tighter.
    return std::string("SELECT count(*) FROM tabla WHERE id IN (") + indexMatch + ") AND (" + condition.sql + ")";
}
std::string indexPageStatement(const SearchCondition& condition, int page) {
    const std::string limit = " LIMIT " + std::to_string(searchPageSize) + " OFFSET " + std::to_string(searchOffset(page));
    // An exact filter can be cut to the page inside the subselect, so at most 20 rows of `tabla`
    // are joined; the outer ORDER BY is needed because a join promises no order.
    if (condition.index->exact)
        return std::string("SELECT tabla.* FROM (") + indexMatch + " ORDER BY rowid" + limit +
               ") AS found JOIN tabla ON tabla.id = found.rowid ORDER BY found.rowid";
    // Here the limit must follow the condition: cutting the candidates first would leave pages
    // short by the rows that LIKE rejects.
    return std::string("SELECT * FROM tabla WHERE id IN (") + indexMatch + ") AND (" + condition.sql +
           ") ORDER BY id" + limit;
}
// Values in the order of the "?" marks: the MATCH query first, then the LIKE patterns if the
// statement tests them.
std::vector<Parameter> indexBound(const SearchCondition& condition) {
    std::vector<Parameter> out{condition.index->match};
    if (!condition.index->exact) out.insert(out.end(), condition.parameters.begin(), condition.parameters.end());
    return out;
}

// Opens the connection if needed and holds the scheduler's timer, when there is one, for the
// statement's length.
template <class Run>
int runStatement(MyModules& modules, Run&& run) {
    modules.database.openDB();
    // Lives until the return, so the pause also covers the second statement when the index one
    // fails.
    std::optional<NotificationScheduler::StatementPause> pause;
    if (modules.scheduler) pause.emplace(*modules.scheduler);
    return run(modules.database);
}

}  // namespace

int searchPages(int count) { return count <= 0 ? 0 : (count + searchPageSize - 1) / searchPageSize; }

int searchOffset(int page) { return page <= 1 ? 0 : searchPageSize * (page - 1); }

std::string searchCountStatement(const SearchCondition& condition) {
    return "SELECT count(*) FROM tabla WHERE " + condition.sql;
}

std::string searchPageStatement(const SearchCondition& condition, int page) {
    return "SELECT * FROM tabla WHERE " + condition.sql + " LIMIT " + std::to_string(searchPageSize) + " OFFSET " +
           std::to_string(searchOffset(page));
}

namespace {

std::optional<int> tryCount(MyModules& modules, const SearchCondition& condition) {
    std::int64_t count = 0;
    const auto counter = [&](const Row& row) {
        count = row.integer(0).value_or(0);
        return false;
    };
    const int status = runStatement(modules, [&](QuoteDatabase& db) {
        // Should the index fail (a SQLite without FTS5 opening a copy made by one with it), the
        // table is read instead.
        if (byIndex(modules, condition) && db.exec(indexCountStatement(condition), indexBound(condition), counter) == 0)
            return 0;
        return db.exec(searchCountStatement(condition), bound(condition), counter);
    });
    if (status != 0 || count < 0) return std::nullopt;
    // Clamped, since a plain cast of a larger count would change its value.
    return count > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(count);
}

}  // namespace

int countMatches(MyModules& modules, const SearchCondition& condition) {
    return tryCount(modules, condition).value_or(0);
}

std::optional<std::vector<Quote>> readMatchPage(MyModules& modules, const SearchCondition& condition, int page) {
    std::vector<Quote> quotes;
    const auto reader = [&](const Row& row) {
        quotes.push_back(QuoteDatabase::quoteFromRow(row));
        return true;
    };
    const int status = runStatement(modules, [&](QuoteDatabase& db) {
        if (byIndex(modules, condition) && db.exec(indexPageStatement(condition, page), indexBound(condition), reader) == 0)
            return 0;
        // A statement that fails midway may already have delivered rows; without this the scan
        // would add them twice.
        quotes.clear();
        return db.exec(searchPageStatement(condition, page), bound(condition), reader);
    });
    if (status != 0) return std::nullopt;
    return quotes;
}

int MatchCounter::count(MyModules& modules, const SearchCondition& condition) {
    modules.database.openDB();
    // Taken before counting, so a change that arrives during the count makes the kept number stale
    // rather than passing as current.
    const std::int64_t changes = modules.database.changeCount();
    if (m_kept && m_kept->changes == changes && m_kept->condition == condition) return m_kept->count;
    const auto counted = tryCount(modules, condition);
    if (!counted) {
        m_kept.reset();
        return 0;
    }
    m_kept = Kept{condition, changes, *counted};
    return *counted;
}

}  // namespace services
