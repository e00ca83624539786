/*
 * Wraps one SQLite connection so that failures come back as status codes and a wait for a lock can
 * be interrupted. open() checks the file, connects and proves that it is a database before handing
 * out an object. Queries and transaction control then go through exec(), which records the message
 * and extended code of a failure for the caller to read. SQLite calls waitForLock whenever a
 * statement meets a lock, with the wait settings kept beside the connection.
 */
#include "tools/content_db/database_file.h"

#include "tools/content_db/interrupt.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <system_error>
#include <thread>

namespace tools::content {

namespace {
constexpr std::chrono::milliseconds busyStep{10};

struct LockWait {
    std::chrono::milliseconds limit;
    platform::Console onWait;
    std::string line;
};

// SQLite's own busy timeout cannot be cut short; this one gives up as soon as Ctrl-C is pressed.
extern "C" int waitForLock(void* context, int attempt) {
    auto& wait = *static_cast<LockWait*>(context);
    // Returning 0 makes the blocked statement fail as busy, and 1 makes SQLite try again.
    // `attempt` counts from 0, so with a limit of 5000 ms and steps of 10 ms the wait ends at
    // attempt 500; a limit of 0 gives up at once without a message.
    if (interrupted() || busyStep * attempt >= wait.limit) return 0;
    if (attempt == 0 && wait.onWait) {
        try {
            wait.onWait(wait.line);
        } catch (...) {
            return 0;  // nothing may leave through SQLite's C frames
        }
    }
    // Checked again because the signal may have come while the line was being shown.
    if (interrupted()) return 0;
    std::this_thread::sleep_for(busyStep);
    return 1;
}
}  // namespace

struct DatabaseFile::Impl {
    Impl(const std::filesystem::path& path, OpenOptions options)
        : db(path.string(), options.readOnly ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE),
          wait{options.busyTimeout, std::move(options.onLockWait),
               fmt::format("{} is locked by another program; waiting up to {} s for it", path.string(),
                           static_cast<double>(options.busyTimeout.count()) / 1000)} {
        // SQLite keeps this raw pointer to `wait`, so an Impl must stay at one address. It lives
        // on the heap, and moving a DatabaseFile moves only the pointer to it.
        sqlite3_busy_handler(db.getHandle(), waitForLock, &wait);
    }
    SQLite::Database db;
    LockWait wait;
};

DatabaseFile::DatabaseFile(std::unique_ptr<Impl> impl, std::filesystem::path path)
    : m_impl(std::move(impl)), m_path(std::move(path)) {}
// The moves and the destructor are defined here because unique_ptr needs the complete Impl to
// delete it, and the header only declares that type.
DatabaseFile::DatabaseFile(DatabaseFile&&) noexcept = default;
DatabaseFile& DatabaseFile::operator=(DatabaseFile&&) noexcept = default;
DatabaseFile::~DatabaseFile() = default;

std::optional<DatabaseFile> DatabaseFile::open(const std::filesystem::path& path, std::string& error,
                                               OpenOptions options) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = fmt::format("{} does not exist", path.string());
        return std::nullopt;
    }
    try {
        // Copied first, since `options` is moved from on the next line and the flag is needed
        // after that.
        const bool readOnly = options.readOnly;
        auto impl = std::make_unique<Impl>(path, std::move(options));
        // SQLite opens any file lazily; reading the schema is what tells a database from another file.
        impl->db.exec("SELECT count(*) FROM sqlite_master");
        // A file SQLite may not write is opened read-only without a word; every change would fail.
        if (!readOnly && sqlite3_db_readonly(impl->db.getHandle(), "main") == 1) {
            error = fmt::format("{} is read-only: nothing can be written to it", path.string());
            return std::nullopt;
        }
        return DatabaseFile(std::move(impl), path);
    } catch (const std::exception& e) {
        error = fmt::format("{} cannot be opened as a database: {}", path.string(), e.what());
        return std::nullopt;
    }
}

// Binds values[0] to parameter 1 and so on, then steps through the rows until they end or onRow
// returns false. Stopping early also returns 0, so a caller that must tell the two apart keeps its
// own flag. A later success does not clear the recorded error, which therefore means something
// only after a nonzero result.
int DatabaseFile::exec(std::string_view sql, const std::vector<Value>& values, const services::RowCallback& onRow) {
    try {
        SQLite::Statement statement(m_impl->db, std::string(sql));
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int at = static_cast<int>(i) + 1;
            std::visit(
                [&](const auto& value) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) statement.bind(at);
                    else statement.bind(at, value);
                },
                values[i]);
        }
        const services::Row row(statement);
        while (statement.executeStep())
            if (onRow && !onRow(row)) break;
        return 0;
    } catch (const SQLite::Exception& e) {
        m_lastError = e.what();
        const int code = e.getErrorCode();
        m_lastExtendedCode = e.getExtendedErrorCode();
        // An exception that carries code 0 becomes 1, so that a failure never reads as success.
        return code == 0 ? 1 : code;
    }
}

// The primary code is the same for every kind of constraint, NOT NULL and CHECK included; only the
// extended code tells a duplicate apart.
bool DatabaseFile::lastRefusedAsDuplicate() const {
    return m_lastExtendedCode == SQLITE_CONSTRAINT_UNIQUE || m_lastExtendedCode == SQLITE_CONSTRAINT_PRIMARYKEY;
}

int DatabaseFile::changes() const { return m_impl->db.getChanges(); }

std::set<std::string> DatabaseFile::columns(std::string_view table) {
    std::set<std::string> names;
    exec("SELECT name FROM pragma_table_info(?)", {Value{std::string(table)}}, [&](const services::Row& row) {
        if (const auto name = row.text(0)) names.insert(*name);
        return true;
    });
    return names;
}

// Only indexes over a single column count: a unique index on (a, b) does not make a unique. An
// INTEGER PRIMARY KEY has no index of its own and gives false.
bool DatabaseFile::isUnique(std::string_view table, std::string_view column) {
    bool unique = false;
    exec("SELECT 1 FROM pragma_index_list(?1) AS list WHERE list.\"unique\" = 1"
         " AND (SELECT count(*) FROM pragma_index_info(list.name)) = 1"
         " AND (SELECT name FROM pragma_index_info(list.name)) = ?2",
         {Value{std::string(table)}, Value{std::string(column)}}, [&](const services::Row&) {
             unique = true;
             return false;
         });
    return unique;
}

bool DatabaseFile::begin() { return exec("BEGIN IMMEDIATE") == 0; }
bool DatabaseFile::commit() { return exec("COMMIT") == 0; }
// SQLite refuses ROLLBACK when no transaction is open, and that result is ignored here. It does
// replace lastError(), so copy the message of the real failure before calling this.
void DatabaseFile::rollback() { exec("ROLLBACK"); }
bool DatabaseFile::inTransaction() const { return sqlite3_get_autocommit(m_impl->db.getHandle()) == 0; }

std::string undoneMessage(const DatabaseFile& db, std::string_view error) {
    return fmt::format("{} undid the run's transaction on \"{}\": nothing of this run is saved", db.path().string(),
                       error);
}

std::string flagColumn(int number) { return "c" + std::to_string(number); }

// Keeps the order of `required` and compares names exactly, so a column called "Phrase" does not
// satisfy "phrase".
std::string missingColumns(const std::set<std::string>& present, const std::vector<std::string>& required) {
    std::string missing;
    for (const auto& name : required)
        if (!present.contains(name)) missing += (missing.empty() ? "" : ", ") + name;
    return missing;
}

}  // namespace tools::content
