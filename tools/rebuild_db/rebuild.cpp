/*
 * Copies the rows of tabla from one database into another, giving them new consecutive ids. Both
 * files are opened and their columns checked before anything is written. Rows are then read from
 * the source one at a time and inserted inside a single transaction on the target, so a failed
 * read or commit undoes the whole copy, while a refused row is counted and skipped.
 */
#include "tools/rebuild_db/rebuild.h"

#include "tools/content_db/database_file.h"

#include <fmt/format.h>

#include <optional>
#include <vector>

namespace tools::rebuild {

using content::Value;

namespace {

// The target's columns in the order they are written: c19 to c23 come first.
std::vector<std::string> targetColumns() {
    // rebuildDatabase fills its values by position, so id and phrase must stay first and
    // favourites last.
    std::vector<std::string> columns{"id", "phrase"};
    for (int n = 19; n <= 23; ++n) columns.push_back(content::flagColumn(n));
    for (int n = 1; n <= 18; ++n) columns.push_back(content::flagColumn(n));
    columns.push_back("favourites");
    return columns;
}

// Column names become part of the statement text; they come from targetColumns, not from either
// database. {"id", "phrase"} gives "(id, phrase) VALUES (?, ?)".
std::string insertStatement(const std::vector<std::string>& columns) {
    std::string names;
    std::string marks;
    for (const auto& column : columns) {
        names += (names.empty() ? "" : ", ") + column;
        marks += marks.empty() ? "?" : ", ?";
    }
    return "INSERT INTO tabla (" + names + ") VALUES (" + marks + ")";
}

// A column without an integer is written as NULL, not 0.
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

}  // namespace

RebuildReport rebuildDatabase(const std::filesystem::path& sourcePath, const std::filesystem::path& targetPath,
                              const platform::Console& console) {
    const auto say = [&](const std::string& line) {
        if (console) console(line);
    };
    std::string error;
    auto source = content::DatabaseFile::open(sourcePath, error);
    if (!source) return failed("source: " + error);
    if (const auto missing = content::missingColumns(source->columns("tabla"), {"id", "phrase", "favourites"});
        !missing.empty())
        return failed(fmt::format("source {}: table tabla lacks {}", sourcePath.string(), missing));
    auto target = content::DatabaseFile::open(targetPath, error);
    if (!target) return failed("target: " + error + " (it must exist with table tabla)");
    const auto columns = targetColumns();
    if (const auto missing = content::missingColumns(target->columns("tabla"), columns); !missing.empty())
        return failed(fmt::format("target {}: table tabla lacks {}", targetPath.string(), missing));

    const auto insert = insertStatement(columns);
    RebuildReport report;
    // Advances only after a successful insert, so a refused row leaves no gap: if the second of
    // three rows fails, the third gets id 2.
    std::int64_t counter = 1;
    if (!target->begin()) return failed(target->lastError());
    const int status = source->exec("SELECT * FROM tabla", {}, [&](const services::Row& row) {
        ++report.read;
        say(fmt::format("id {}", row.integer("id").value_or(0)));
        std::vector<Value> values{counter, row.text("phrase") ? Value{*row.text("phrase")} : Value{}};
        // Of the 26 columns this covers indexes 2 to 24, the 23 flags; favourites follows
        // separately.
        for (std::size_t i = 2; i + 1 < columns.size(); ++i) values.push_back(valueOf(row, columns[i]));
        values.push_back(valueOf(row, "favourites"));
        if (const int code = target->exec(insert, values); code != 0) {
            ++report.failed;
            say(fmt::format("  insert failed with code {}: {}", code, target->lastError()));
            // True moves on to the next row; the refused insert does not end the transaction.
            return true;
        }
        ++report.copied;
        ++counter;
        return true;
    });
    if (status != 0) {
        // Rows inserted before the read failed are undone as well.
        target->rollback();
        return failed(fmt::format("cannot read the source: {}", source->lastError()));
    }
    if (!target->commit()) {
        target->rollback();
        return failed(fmt::format("cannot save {}: {}", targetPath.string(), target->lastError()));
    }
    say(fmt::format("{}: {} row(s) copied, {} failed", targetPath.string(), report.copied, report.failed));
    return report;
}

}  // namespace tools::rebuild
