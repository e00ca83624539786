/*
 * Copies every row of tabla from a source database into an existing target, numbering the rows
 * anew from 1. Both files are opened and their columns checked before anything is written. The
 * source is then read row by row, and each row is inserted into the target at once, inside a
 * single transaction on the target. How the reading ended decides whether that transaction is
 * committed or rolled back: undone by the database, interrupted, a read error, a dry run or a
 * normal finish.
 */
#include "tools/rebuild_db/rebuild.h"

#include "tools/content_db/interrupt.h"

#include <fmt/format.h>

#include <optional>
#include <vector>

namespace tools::rebuild {

using content::Value;

namespace {

// The target's columns in the order they are written: c19 to c23 come first.
std::vector<std::string> targetColumns() {
    // The order matters to the copy loop, which fills values by position: id and phrase at 0 and
    // 1, the 23 flags at 2 to 24, favourites last at 25.
    std::vector<std::string> columns{"id", "phrase"};
    for (int n = 19; n <= 23; ++n) columns.push_back(content::flagColumn(n));
    for (int n = 1; n <= 18; ++n) columns.push_back(content::flagColumn(n));
    columns.push_back("favourites");
    return columns;
}

// For {"id", "phrase"} this gives "INSERT INTO tabla (id, phrase) VALUES (?, ?)". The names go in
// unquoted, so they must come from the fixed list above.
std::string insertStatement(const std::vector<std::string>& columns) {
    std::string names;
    std::string marks;
    for (const auto& column : columns) {
        names += (names.empty() ? "" : ", ") + column;
        marks += marks.empty() ? "?" : ", ?";
    }
    return "INSERT INTO tabla (" + names + ") VALUES (" + marks + ")";
}

// An absent number is bound as NULL, not 0, so the copy keeps "no value" distinct from zero.
Value valueOf(const services::Row& row, std::string_view column) {
    if (const auto number = row.integer(column)) return *number;
    return std::monostate{};
}

RebuildReport failed(std::string message) {
    RebuildReport report;
    report.exitCode = 1;
    report.error = std::move(message);
    return report;
}

std::int64_t rowCount(content::DatabaseFile& db) {
    std::int64_t rows = 0;
    db.exec("SELECT count(*) FROM tabla", {}, [&](const services::Row& row) {
        rows = row.integer(0).value_or(0);
        return false;
    });
    return rows;
}

}  // namespace

RebuildReport rebuildDatabase(const std::filesystem::path& sourcePath, const std::filesystem::path& targetPath,
                              const content::ToolOutput& output, const RebuildOptions& options) {
    std::string error;
    auto source = content::DatabaseFile::open(sourcePath, error, content::openOptionsFor(output, options.busyTimeout, true));
    if (!source) return failed("source: " + error);
    // The source needs only these three columns, and its flag columns are not checked; the target
    // must have all 26.
    if (const auto missing = content::missingColumns(source->columns("tabla"), {"id", "phrase", "favourites"});
        !missing.empty())
        return failed(fmt::format("source {}: table tabla lacks {}", sourcePath.string(), missing));
    auto target = content::DatabaseFile::open(targetPath, error, content::openOptionsFor(output, options.busyTimeout));
    if (!target) return failed("target: " + error + " (it must exist with table tabla)");
    const auto columns = targetColumns();
    if (const auto missing = content::missingColumns(target->columns("tabla"), columns); !missing.empty())
        return failed(fmt::format("target {}: table tabla lacks {}", targetPath.string(), missing));
    // The ids start at 1 again, so a second run on a filled target fails row after row.
    if (const auto rows = rowCount(*target); rows != 0)
        output.warn(fmt::format("warning: {} holds {} row(s) already; a copied row whose id is taken fails",
                                targetPath.string(), rows));

    const auto insert = insertStatement(columns);
    RebuildReport report;
    std::string undone;
    // The id for the next inserted row. It moves on only after a success, so source ids 3, 7 and 9
    // become 1, 2 and 3, and if 7 is refused, 9 becomes 2.
    std::int64_t counter = 1;
    // Ctrl-C cuts the wait for the write lock short, which also makes begin() fail. The flag tells
    // that case apart, so that it is reported as an interruption.
    if (!target->begin()) {
        if (!content::interrupted())
            return failed(fmt::format("cannot start writing {}: {}", targetPath.string(), target->lastError()));
        report.interrupted = true;
    }
    const int status = report.interrupted ? 0 : source->exec("SELECT * FROM tabla", {}, [&](const services::Row& row) {
        if (content::interrupted()) {
            report.interrupted = true;
            return false;
        }
        ++report.read;
        const auto id = row.integer("id").value_or(0);
        output.step(fmt::format("id {}", id));
        std::vector<Value> values{counter, row.text("phrase") ? Value{*row.text("phrase")} : Value{}};
        // Stops before the last column: with 26 names, i runs from 2 to 24, and favourites is
        // added after the loop.
        for (std::size_t i = 2; i + 1 < columns.size(); ++i) values.push_back(valueOf(row, columns[i]));
        values.push_back(valueOf(row, "favourites"));
        if (const int code = target->exec(insert, values); code != 0) {
            ++report.failed;
            output.warn(fmt::format("id {}: insert failed with code {}: {}", id, code, target->lastError()));
            // One refused row does not stop the copy, but a lost transaction must: later inserts
            // would each be saved on their own. The message is copied now because rollback()
            // replaces it.
            if (!target->inTransaction()) undone = target->lastError();
            return undone.empty();
        }
        ++report.copied;
        ++counter;
        return true;
    });
    // This and the interruption are tested before `status`, because both stop the reading through
    // the callback and exec() then returns 0.
    if (!undone.empty()) {
        target->rollback();
        return failed(content::undoneMessage(*target, undone));
    }
    if (report.interrupted) {
        target->rollback();
        report.exitCode = content::interruptedExitCode;
        report.error = fmt::format("interrupted: rolled back, {} is as it was", targetPath.string());
        return report;
    }
    if (status != 0) {
        target->rollback();
        return failed(fmt::format("cannot read the source: {}", source->lastError()));
    }
    if (options.dryRun) {
        // The inserts have really been tried by now, so the counts and refusals of a dry run are
        // those of a real one.
        target->rollback();
    } else if (!target->commit()) {
        // Copied before the rollback, which may overwrite it. A COMMIT that fails on a lock leaves
        // the transaction open, so it still has to be rolled back.
        const auto why = target->lastError();
        target->rollback();
        return failed(fmt::format("cannot save {}: {}", targetPath.string(), why));
    }
    output.summary(fmt::format("{}: {} row(s) copied, {} failed", targetPath.string(), report.copied, report.failed));
    if (options.dryRun) output.summary(fmt::format("dry run: rolled back, {} is as it was", targetPath.string()));
    // The rows that could be copied are already committed here unless this is a dry run; the exit
    // code 1 reports the incomplete copy and does not undo it.
    if (report.failed != 0) {
        report.exitCode = 1;
        report.error = fmt::format("{} of {} row(s) could not be copied into {}", report.failed, report.read,
                                   targetPath.string());
    }
    return report;
}

}  // namespace tools::rebuild
