#include "tools/scrape/quote_writer.h"

#include <optional>

namespace tools::scrape {

using content::Value;

WriteResult writeQuote(content::DatabaseFile& db, int column, const QuoteWrite& quote) {
    const auto cN = content::flagColumn(column);
    const int inserted =
        quote.withAuthor
            ? db.exec("INSERT INTO tabla (phrase, author, " + cN + ") VALUES (?, ?, 2)",
                      {Value{quote.phrase}, Value{quote.author}})
            : db.exec("INSERT INTO tabla (phrase, " + cN + ") VALUES (?, 2)", {Value{quote.phrase}});
    if (inserted == 0) return {WriteOutcome::Inserted, {}};
    const auto refusal = db.lastError();
    if (!db.lastRefusedAsDuplicate()) return {WriteOutcome::Failed, refusal};

    std::optional<std::int64_t> id;
    if (db.exec("SELECT id FROM tabla WHERE phrase = ?", {Value{quote.phrase}}, [&](const services::Row& row) {
            id = row.integer(0);
            return false;
        }) != 0)
        return {WriteOutcome::Failed, db.lastError()};
    if (!id) return {WriteOutcome::Failed, refusal + " (and no row holds the phrase)"};
    if (!quote.tagExisting) return {WriteOutcome::AlreadyThere, {}};
    if (db.exec("UPDATE tabla SET " + cN + " = 2 WHERE id = ?", {Value{*id}}) != 0)
        return {WriteOutcome::Failed, db.lastError()};
    return {WriteOutcome::Tagged, {}};
}

}  // namespace tools::scrape
