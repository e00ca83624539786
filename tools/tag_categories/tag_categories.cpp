/*
 * Reads the links between messages and categories in table mc and sets the matching category
 * column of mensagens to 2. tagCategories opens the database, checks both tables and goes through
 * the range of message ids inside one transaction, handing each id to Tagging, which sorts every
 * link into one of the report's counts. An interruption or a transaction undone by the database
 * ends the loop, and the changes are rolled back. Otherwise they are committed, or rolled back in
 * a dry run.
 */
#include "tools/tag_categories/tag_categories.h"

#include "tools/content_db/interrupt.h"

#include <fmt/format.h>

#include <optional>
#include <vector>

namespace tools::tagging {

using content::Value;

namespace {
// The report starts afresh, so counts gathered before the failure are not passed on; they would
// describe changes that were not kept.
TagReport failed(std::string message) {
    TagReport report;
    report.exitCode = 1;
    report.error = std::move(message);
    return report;
}

// A link value as the person sees it in the table, for the lines about links that hold text.
std::string shown(const services::Row& row, int index) {
    if (row.isNull(index)) return "NULL";
    return "'" + row.text(index).value_or("") + "'";
}

// Returns false from the row callback, as one row is enough to answer the question.
bool messageExists(content::DatabaseFile& db, std::int64_t id) {
    bool exists = false;
    db.exec("SELECT 1 FROM mensagens WHERE id = ?", {Value{id}}, [&](const services::Row&) {
        exists = true;
        return false;
    });
    return exists;
}

// Holds references only, so the database, column set, output and report must outlive it. The
// column set is the one read from mensagens and decides which categories can be set.
class Tagging {
public:
    Tagging(content::DatabaseFile& db, const std::set<std::string>& columns, const content::ToolOutput& output,
            TagReport& report)
        : m_db(db), m_columns(columns), m_output(output), m_report(report) {}

    // Collects the links of the message first and updates afterwards, so no UPDATE runs while the
    // SELECT on mc is still delivering rows.
    void message(std::int64_t m) {
        struct Link {
            std::optional<std::int64_t> k;
            std::string shown;
        };
        std::vector<Link> links;
        m_db.exec("SELECT id_c, typeof(id_c) FROM mc WHERE id_m = ?", {Value{m}}, [&](const services::Row& row) {
            Link link{std::nullopt, shown(row, 0)};
            // Only SQLite's integer type passes: text, NULL and a real such as 3.0 leave k empty
            // and are counted in notNumbers.
            if (row.text(1) == "integer") link.k = row.integer(0);
            links.push_back(std::move(link));
            return true;
        });
        for (const auto& link : links) {
            // Once the database has undone the transaction, a further UPDATE would take effect on
            // its own, outside the run.
            if (!m_report.undone.empty()) return;
            ++m_report.links;
            // A link that holds text is no category number, whatever number its text begins with.
            if (!link.k) {
                ++m_report.notNumbers;
                m_output.warn(fmt::format("message {}: link id_c {} is no category number; skipped", m, link.shown));
                continue;
            }
            set(m, *link.k);
        }
    }

    // Links whose message id is text ('701') match no number of the range; they are named so
    // that none is lost without a word.
    void textMessageIds() {
        // CAST reads the number at the start of a text, so '701' and '701x' are both compared as
        // 701. These rows are only reported and counted; nothing is changed for them.
        m_db.exec("SELECT id_m, id_c FROM mc WHERE typeof(id_m) IN ('text', 'blob') AND CAST(id_m AS INTEGER) "
                  "BETWEEN ? AND ?",
                  {Value{std::int64_t{firstMessage}}, Value{std::int64_t{lastMessage}}},
                  [&](const services::Row& row) {
                      ++m_report.links;
                      ++m_report.notNumbers;
                      m_output.warn(fmt::format("link id_m {}, id_c {}: the message id is stored as text; skipped "
                                                "(store it as a number to have it used)",
                                                shown(row, 0), shown(row, 1)));
                      return true;
                  });
    }

private:
    // Adds each link to one of noColumn, failed, tagged, alreadySet or noMessage. The bounds are
    // tested on the 64-bit value before it is narrowed to int; otherwise 4294967297 would turn
    // into 1 and set the wrong category.
    void set(std::int64_t m, std::int64_t k) {
        // Only a number that names an existing column becomes part of the statement.
        if (k < 1 || k > 1000 || !m_columns.contains(content::flagColumn(static_cast<int>(k)))) {
            ++m_report.noColumn;
            m_output.warn(fmt::format("message {}: no column for category {}", m, k));
            return;
        }
        const auto column = content::flagColumn(static_cast<int>(k));
        // IS NOT also matches a column that is NULL, which <> would pass over. Leaving out rows
        // that hold 2 already makes changes() tell new flags from old ones, so a link stored twice
        // counts once as tagged and once as already set.
        if (m_db.exec("UPDATE mensagens SET " + column + " = 2 WHERE id = ? AND " + column + " IS NOT 2",
                      {Value{m}}) != 0) {
            ++m_report.failed;
            m_output.warn(fmt::format("message {}: cannot set {}: {}", m, column, m_db.lastError()));
            // An error that leaves the transaction open costs just this flag. If the transaction
            // is gone, the earlier flags are lost with it, and undone makes the loops stop.
            if (!m_db.inTransaction()) m_report.undone = m_db.lastError();
            return;
        }
        // No changed row can mean that the flag was set before or that the message does not exist;
        // messageExists tells the two apart.
        if (m_db.changes() != 0) {
            ++m_report.tagged;
            m_output.step(fmt::format("message {}: {} = 2", m, column));
        } else if (messageExists(m_db, m)) {
            ++m_report.alreadySet;
            m_output.step(fmt::format("message {}: {} was 2 already", m, column));
        } else {
            ++m_report.noMessage;
            m_output.warn(fmt::format("message {}: not in mensagens; {} not set", m, column));
        }
    }

    content::DatabaseFile& m_db;
    const std::set<std::string>& m_columns;
    const content::ToolOutput& m_output;
    TagReport& m_report;
};
}  // namespace

TagReport tagCategories(const std::filesystem::path& path, const content::ToolOutput& output,
                        const TagOptions& options) {
    std::string error;
    auto db = content::DatabaseFile::open(path, error, content::openOptionsFor(output, options.busyTimeout));
    if (!db) return failed(error);
    // Kept for the whole run: Tagging looks up each category column in this set instead of asking
    // the database again for every link.
    const auto messageColumns = db->columns("mensagens");
    if (const auto missing = content::missingColumns(messageColumns, {"id"}); !missing.empty())
        return failed(fmt::format("{}: no table mensagens with an id", path.string()));
    if (const auto missing = content::missingColumns(db->columns("mc"), {"id_m", "id_c"}); !missing.empty())
        return failed(fmt::format("{}: no table mc with id_m and id_c", path.string()));

    TagReport report;
    // An interruption while waiting for the lock is not a failure: it only sets the mark, the loop
    // below is then skipped, and the interrupted branch writes the report.
    if (!db->begin()) {
        if (!content::interrupted())
            return failed(fmt::format("cannot start writing {}: {}", path.string(), db->lastError()));
        report.interrupted = true;
    }
    Tagging tagging(*db, messageColumns, output, report);
    // Ctrl-C is looked for between messages, so the links of a message already begun are all
    // handled first.
    for (std::int64_t m = firstMessage; m <= lastMessage && !report.interrupted && report.undone.empty(); ++m) {
        if (content::interrupted()) report.interrupted = true;
        else tagging.message(m);
    }
    if (!report.undone.empty()) {
        db->rollback();
        return failed(content::undoneMessage(*db, report.undone));
    }
    if (report.interrupted) {
        db->rollback();
        report.exitCode = content::interruptedExitCode;
        report.error = fmt::format("interrupted: rolled back, {} is as it was", path.string());
        return report;
    }
    // Called after the loop and before the summary, because it adds to the links and notNumbers
    // counts printed there.
    tagging.textMessageIds();
    if (options.dryRun) {
        db->rollback();
    } else if (!db->commit()) {
        // Copied before the rollback, which may replace the last error.
        const auto why = db->lastError();
        db->rollback();
        return failed(fmt::format("cannot save {}: {}", path.string(), why));
    }
    output.summary(fmt::format("{}: {} link(s) in {} to {}: {} set, {} already set, {} without a column, {} without "
                               "a message, {} not numbers, {} failed",
                               path.string(), report.links, firstMessage, lastMessage, report.tagged,
                               report.alreadySet, report.noColumn, report.noMessage, report.notNumbers,
                               report.failed));
    if (options.dryRun) output.summary(fmt::format("dry run: rolled back, {} is as it was", path.string()));
    // The flags that could be set are saved by now, unless this is a dry run; the exit code only
    // says that the result is incomplete.
    if (report.failed != 0) {
        report.exitCode = 1;
        report.error = fmt::format("{} flag(s) could not be set in {}", report.failed, path.string());
    }
    return report;
}

}  // namespace tools::tagging
