#include "tools/scrape/renumber.h"

#include "tools/content_db/interrupt.h"

#include <fmt/format.h>

#include <optional>

namespace tools::scrape {

using content::Value;

RenumberCount renumber(content::DatabaseFile& db, int rows, const content::ToolOutput& output) {
    RenumberCount count;
    for (int i = 1; i <= rows; ++i) {
        if (content::interrupted()) {
            count.interrupted = true;
            break;
        }
        std::optional<std::string> phrase;
        const int status = db.exec("SELECT id2, phrase FROM tabla ORDER BY rowid LIMIT 1 OFFSET ?",
                                   {Value{std::int64_t{i - 1}}}, [&](const services::Row& row) {
                                       phrase = row.text(1);
                                       return false;
                                   });
        if (status != 0 || !phrase) continue;
        ++count.read;
        if (db.exec("UPDATE tabla SET id2 = ? WHERE phrase = ?", {Value{std::int64_t{i}}, Value{*phrase}}) != 0) {
            ++count.failed;
            output.warn(fmt::format("renumber: row {}: {}", i, db.lastError()));
            if (!db.inTransaction()) {
                count.undone = db.lastError();
                break;
            }
        }
    }
    return count;
}

}  // namespace tools::scrape
