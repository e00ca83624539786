/*
 * Tries the insert first and treats a failure as a possible duplicate, which is then looked up by
 * phrase and tagged by id.
 */
#include "tools/scrape/quote_writer.h"

#include <optional>

namespace tools::scrape {

using content::Value;

WriteOutcome writeQuote(content::DatabaseFile& db, int column, const QuoteWrite& quote) {
    const auto cN = content::flagColumn(column);
    // A column name cannot be a bound parameter, so cN is joined into the SQL; it is built from
    // the column number, not from page text.
    const int inserted =
        quote.withAuthor
            ? db.exec("INSERT INTO tabla (phrase, author, " + cN + ") VALUES (?, ?, 2)",
                      {Value{quote.phrase}, Value{quote.author}})
            : db.exec("INSERT INTO tabla (phrase, " + cN + ") VALUES (?, 2)", {Value{quote.phrase}});
    if (inserted == 0) return WriteOutcome::Inserted;
    if (!quote.tagExisting) return WriteOutcome::Refused;

    std::optional<std::int64_t> id;
    db.exec("SELECT id FROM tabla WHERE phrase = ?", {Value{quote.phrase}}, [&](const services::Row& row) {
        id = row.integer(0);
        return false;
    });
    // No row with this phrase means the insert failed for another reason than a duplicate.
    if (!id) return WriteOutcome::Refused;
    return db.exec("UPDATE tabla SET " + cN + " = 2 WHERE id = ?", {Value{*id}}) == 0 ? WriteOutcome::Tagged
                                                                                       : WriteOutcome::Refused;
}

}  // namespace tools::scrape
