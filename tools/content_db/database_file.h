#pragma once
// A developer database opened at a path, never created: a tool that finds no file must say so
// and leave the folder as it was, not work on an empty database it made itself. Statements
// report SQLite's status code (0 = success), as the app's quote database does.

#include "platform/console.h"
#include "services/quote_database.h"

#include <chrono>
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

// How long a statement waits for a lock another program holds before it gives up.
inline constexpr std::chrono::milliseconds defaultBusyTimeout{5000};

struct OpenOptions {
    std::chrono::milliseconds busyTimeout = defaultBusyTimeout;
    // Told once, with a line to show, when a statement first has to wait for a lock.
    platform::Console onLockWait;
    // A source the run only reads: opened read-only, so that a file that cannot be written serves.
    bool readOnly = false;
};

class DatabaseFile {
public:
    // Absent, with the reason in `error`, when the file does not exist, is no database or cannot
    // be written (a read-only file would refuse every change of the run one by one). A statement
    // that meets a lock waits up to the busy timeout, or less when the run is interrupted.
    static std::optional<DatabaseFile> open(const std::filesystem::path& path, std::string& error,
                                            OpenOptions options = {});

    DatabaseFile(DatabaseFile&&) noexcept;
    DatabaseFile& operator=(DatabaseFile&&) noexcept;
    ~DatabaseFile();

    const std::filesystem::path& path() const { return m_path; }

    int exec(std::string_view sql, const std::vector<Value>& values = {},
             const services::RowCallback& onRow = {});
    // The message and SQLite's extended result code of the last failed statement.
    const std::string& lastError() const { return m_lastError; }
    int lastExtendedCode() const { return m_lastExtendedCode; }
    // True when the last failed statement was refused by a UNIQUE or PRIMARY KEY constraint:
    // the row is there already.
    bool lastRefusedAsDuplicate() const;
    // Rows the last INSERT, UPDATE or DELETE changed.
    int changes() const;

    // Column names of `table`; empty when there is no such table.
    std::set<std::string> columns(std::string_view table);

    // True when an index makes `column` of `table` unique on its own.
    bool isUnique(std::string_view table, std::string_view column);

    // A run's statements become one transaction, so that a failure midway leaves the file as it
    // was. A single refused statement does not end the transaction. The write lock is taken at
    // the start, so that a database another program is writing fails the run before its first
    // quote rather than at each of them.
    bool begin();
    bool commit();
    void rollback();
    // False once the database has ended the transaction on its own: some failures (a full disk,
    // an I/O error, a trigger's RAISE(ROLLBACK)) undo it whole, and a run that went on would
    // write its remaining statements one by one outside it.
    bool inTransaction() const;

private:
    struct Impl;
    explicit DatabaseFile(std::unique_ptr<Impl> impl, std::filesystem::path path);
    std::unique_ptr<Impl> m_impl;
    std::filesystem::path m_path;
    std::string m_lastError;
    int m_lastExtendedCode = 0;
};

// Why a run stopped when the database undid its transaction after `error`.
std::string undoneMessage(const DatabaseFile& db, std::string_view error);

// "c" and the number: the only way the tools name a flag column, so that no outside text ever
// becomes part of a statement.
std::string flagColumn(int number);

// The columns of `required` missing from `present`, joined by ", "; empty when none is missing.
std::string missingColumns(const std::set<std::string>& present, const std::vector<std::string>& required);

}  // namespace tools::content
