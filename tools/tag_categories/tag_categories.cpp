/*
 * Turns message-to-category links into flags on the message rows. The database is opened and its
 * columns are checked first; then one transaction covers the whole message range, gathering a
 * message's links before writing its flags. Counts build up in a TagReport, and the failures that
 * end the run return through failed() with exit code 1.
 */
#include "tools/tag_categories/tag_categories.h"

#include "tools/content_db/database_file.h"

#include <fmt/format.h>

#include <vector>

namespace tools::tagging {

using content::Value;

namespace {
TagReport failed(std::string message) {
    TagReport report;
    report.exitCode = 1;
    report.error = std::move(message);
    return report;
}
}  // namespace

TagReport tagCategories(const std::filesystem::path& path, const platform::Console& console) {
    const auto say = [&](const std::string& line) {
        // An empty console makes the run silent; the report is still filled.
        if (console) console(line);
    };
    std::string error;
    auto db = content::DatabaseFile::open(path, error);
    if (!db) return failed(error);
    // Kept for the whole run, because the loop also looks up every category's column in it.
    const auto messageColumns = db->columns("mensagens");
    if (const auto missing = content::missingColumns(messageColumns, {"id"}); !missing.empty())
        return failed(fmt::format("{}: no table mensagens with an id", path.string()));
    if (const auto missing = content::missingColumns(db->columns("mc"), {"id_m", "id_c"}); !missing.empty())
        return failed(fmt::format("{}: no table mc with id_m and id_c", path.string()));

    TagReport report;
    if (!db->begin()) return failed(db->lastError());
    for (std::int64_t m = firstMessage; m <= lastMessage; ++m) {
        // Gathered first, so the updates run after the SELECT has ended and not from inside its
        // row callback.
        std::vector<std::int64_t> categories;
        // A link that holds text is no category number, whatever number its text begins with.
        db->exec("SELECT id_c FROM mc WHERE id_m = ? AND typeof(id_c) = 'integer'", {Value{m}},
                 [&](const services::Row& row) {
            if (const auto k = row.integer(0)) categories.push_back(*k);
            return true;
        });
        for (const auto k : categories) {
            // Counted before the check, so links includes numbers without a column: a link to 1001
            // raises links and noColumn and updates nothing.
            ++report.links;
            // Only a number that names an existing column becomes part of the statement.
            if (k < 1 || k > 1000 || !messageColumns.contains(content::flagColumn(static_cast<int>(k)))) {
                ++report.noColumn;
                say(fmt::format("message {}: no column for category {}", m, k));
                continue;
            }
            // A column name cannot be a bound parameter, so it is joined into the SQL text, while
            // the message id is bound.
            const auto column = content::flagColumn(static_cast<int>(k));
            if (db->exec("UPDATE mensagens SET " + column + " = 2 WHERE id = ?", {Value{m}}) == 0) ++report.tagged;
            say(fmt::format("message {}: {} = 2", m, column));
        }
    }
    if (!db->commit()) {
        db->rollback();
        return failed(fmt::format("cannot save {}: {}", path.string(), db->lastError()));
    }
    say(fmt::format("{}: {} link(s) in {} to {}, {} without a column", path.string(), report.links, firstMessage,
                    lastMessage, report.noColumn));
    return report;
}

}  // namespace tools::tagging
