#pragma once
// A developer database opened at a path, never created: a tool that finds no file must say so
// and leave the folder as it was, not work on an empty database it made itself. Statements
// report SQLite's status code (0 = success), as the app's quote database does.

#include "services/quote_database.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tools::content {

// A bound value; std::monostate binds NULL.
using Value = std::variant<std::monostate, std::int64_t, std::string>;

class DatabaseFile {
public:
    // Absent, with the reason in `error`, when the file does not exist or is no database.
    static std::optional<DatabaseFile> open(const std::filesystem::path& path, std::string& error);

    DatabaseFile(DatabaseFile&&) noexcept;
    DatabaseFile& operator=(DatabaseFile&&) noexcept;
    ~DatabaseFile();

    const std::filesystem::path& path() const { return m_path; }

    int exec(std::string_view sql, const std::vector<Value>& values = {},
             const services::RowCallback& onRow = {});
    // The message of the last failed statement.
    const std::string& lastError() const { return m_lastError; }

    // Column names of `table`; empty when there is no such table.
    std::set<std::string> columns(std::string_view table);

    // True when an index makes `column` of `table` unique on its own.
    bool isUnique(std::string_view table, std::string_view column);

    // A run's statements become one transaction, so that a failure midway leaves the file as it
    // was. A single refused statement does not end the transaction.
    bool begin();
    bool commit();
    void rollback();

private:
    struct Impl;
    explicit DatabaseFile(std::unique_ptr<Impl> impl, std::filesystem::path path);
    std::unique_ptr<Impl> m_impl;
    std::filesystem::path m_path;
    std::string m_lastError;
};

// "c" and the number: the only way the tools name a flag column, so that no outside text ever
// becomes part of a statement.
std::string flagColumn(int number);

// The columns of `required` missing from `present`, joined by ", "; empty when none is missing.
std::string missingColumns(const std::set<std::string>& present, const std::vector<std::string>& required);

}  // namespace tools::content
