/*
 * Visits the rows one by one in rowid order and writes each position by phrase, so later rows
 * overwrite the number of earlier ones with the same phrase.
 */
#include "tools/scrape/renumber.h"

#include <fmt/format.h>

#include <optional>

namespace tools::scrape {

using content::Value;

int renumber(content::DatabaseFile& db, int rows, const platform::Console& console) {
    int read = 0;
    for (int i = 1; i <= rows; ++i) {
        std::optional<std::string> phrase;
        const int status = db.exec("SELECT id2, phrase FROM tabla ORDER BY rowid LIMIT 1 OFFSET ?",
                                   {Value{std::int64_t{i - 1}}}, [&](const services::Row& row) {
                                       phrase = row.text(1);
                                       return false;
                                   });
        // An offset past the last row yields no phrase, so `rows` may exceed the table.
        if (status != 0 || !phrase) continue;
        ++read;
        // A phrase at rows 3 and 7 first gets 3 in both, then 7.
        if (db.exec("UPDATE tabla SET id2 = ? WHERE phrase = ?", {Value{std::int64_t{i}}, Value{*phrase}}) != 0 &&
            console)
            console(fmt::format("renumber: row {}: {}", i, db.lastError()));
    }
    return read;
}

}  // namespace tools::scrape
