/*
 * Gives the tools a SQLite connection whose statements report status codes instead of throwing
 * SQLite errors. open() hands out an object only after the schema could be read. From then on the
 * schema queries and the transaction calls go through exec(), which keeps the message of a failure
 * in m_lastError.
 */
#include "tools/content_db/database_file.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include <system_error>

namespace tools::content {

struct DatabaseFile::Impl {
    // Without OPEN_CREATE SQLite refuses a missing file instead of making an empty one.
    explicit Impl(const std::filesystem::path& path) : db(path.string(), SQLite::OPEN_READWRITE) {}
    SQLite::Database db;
};

DatabaseFile::DatabaseFile(std::unique_ptr<Impl> impl, std::filesystem::path path)
    : m_impl(std::move(impl)), m_path(std::move(path)) {}
// These are defaulted here because Impl is incomplete in the header, and unique_ptr needs the full
// type to destroy it.
DatabaseFile::DatabaseFile(DatabaseFile&&) noexcept = default;
DatabaseFile& DatabaseFile::operator=(DatabaseFile&&) noexcept = default;
DatabaseFile::~DatabaseFile() = default;

std::optional<DatabaseFile> DatabaseFile::open(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = fmt::format("{} does not exist", path.string());
        return std::nullopt;
    }
    try {
        auto impl = std::make_unique<Impl>(path);
        // SQLite opens any file lazily; reading the schema is what tells a database from another file.
        impl->db.exec("SELECT count(*) FROM sqlite_master");
        return DatabaseFile(std::move(impl), path);
    } catch (const std::exception& e) {
        error = fmt::format("{} cannot be opened as a database: {}", path.string(), e.what());
        return std::nullopt;
    }
}

// Returns 0 also when onRow stops the loop early by returning false. Only SQLite exceptions become
// codes; others, such as one thrown by the callback, pass through to the caller.
int DatabaseFile::exec(std::string_view sql, const std::vector<Value>& values, const services::RowCallback& onRow) {
    try {
        SQLite::Statement statement(m_impl->db, std::string(sql));
        for (std::size_t i = 0; i < values.size(); ++i) {
            // SQLite numbers parameters from 1, so values[0] goes to parameter 1.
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
        // Code 0 means success to callers, so an exception that carries 0 is reported as 1.
        return code == 0 ? 1 : code;
    }
}

std::set<std::string> DatabaseFile::columns(std::string_view table) {
    std::set<std::string> names;
    exec("SELECT name FROM pragma_table_info(?)", {Value{std::string(table)}}, [&](const services::Row& row) {
        if (const auto name = row.text(0)) names.insert(*name);
        return true;
    });
    return names;
}

bool DatabaseFile::isUnique(std::string_view table, std::string_view column) {
    bool unique = false;
    // An index over two columns has a count of 2 and is passed over, since it does not make either
    // column unique alone. An INTEGER PRIMARY KEY has no index of its own in this list, so it
    // yields false.
    exec("SELECT 1 FROM pragma_index_list(?1) AS list WHERE list.\"unique\" = 1"
         " AND (SELECT count(*) FROM pragma_index_info(list.name)) = 1"
         " AND (SELECT name FROM pragma_index_info(list.name)) = ?2",
         {Value{std::string(table)}, Value{std::string(column)}}, [&](const services::Row&) {
             unique = true;
             return false;
         });
    return unique;
}

bool DatabaseFile::begin() { return exec("BEGIN") == 0; }
bool DatabaseFile::commit() { return exec("COMMIT") == 0; }
void DatabaseFile::rollback() { exec("ROLLBACK"); }

std::string flagColumn(int number) { return "c" + std::to_string(number); }

std::string missingColumns(const std::set<std::string>& present, const std::vector<std::string>& required) {
    std::string missing;
    // Keeps the order of `required`: with only id present, {"id", "phrase", "favourites"} gives
    // "phrase, favourites". Names are compared with case.
    for (const auto& name : required)
        if (!present.contains(name)) missing += (missing.empty() ? "" : ", ") + name;
    return missing;
}

}  // namespace tools::content
