/*
 * Builds, reads and alters the small SQLite files that the content tool tests work on. The helpers
 * share no state but the file: each opens it anew and closes it on return, so a reader sees what
 * earlier calls committed. The write lock is the exception, keeping its connection and transaction
 * open until released.
 */
#include "tests/tools_content_db/tabla_fixture.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <fstream>

namespace toolstest {

void createTabla(const std::filesystem::path& path, bool uniquePhrase) {
    std::string sql = "CREATE TABLE tabla (id INTEGER PRIMARY KEY, id2 INTEGER, phrase TEXT";
    sql += uniquePhrase ? " UNIQUE" : "";
    sql += ", author TEXT";
    for (int n = 1; n <= 45; ++n) sql += ", c" + std::to_string(n) + " INTEGER";
    sql += ", favourites INTEGER)";
    run(path, sql);
}

void run(const std::filesystem::path& path, const std::string& sql) {
    // Creates the file when it is missing, which is how createTabla() starts a new database.
    SQLite::Database db(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(sql);
}

std::vector<TablaRow> readTabla(const std::filesystem::path& path) {
    SQLite::Database db(path.string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT * FROM tabla ORDER BY rowid");
    std::vector<TablaRow> rows;
    while (q.executeStep()) {
        TablaRow row;
        row.id = q.getColumn("id").getInt64();
        // A NULL leaves the field at its default.
        if (!q.getColumn("id2").isNull()) row.id2 = q.getColumn("id2").getInt64();
        if (!q.getColumn("phrase").isNull()) row.phrase = q.getColumn("phrase").getString();
        if (!q.getColumn("author").isNull()) row.author = q.getColumn("author").getString();
        for (int n = 1; n <= 45; ++n) {
            const auto value = q.getColumn(("c" + std::to_string(n)).c_str());
            // Only the value 2 counts as set: c3 = 2 with c7 = 1 gives {3}.
            if (!value.isNull() && value.getInt() == 2) row.columnsSet.push_back(n);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string dumpAll(const std::filesystem::path& path) {
    SQLite::Database db(path.string(), SQLite::OPEN_READONLY);
    SQLite::Statement tables(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
    std::string out;
    while (tables.executeStep()) {
        const auto name = tables.getColumn(0).getString();
        out += "[" + name + "]\n";
        SQLite::Statement rows(db, "SELECT * FROM \"" + name + "\" ORDER BY rowid");
        while (rows.executeStep()) {
            for (int i = 0; i < rows.getColumnCount(); ++i)
                out += (rows.getColumn(i).isNull() ? std::string("NULL") : rows.getColumn(i).getString()) + "|";
            out += "\n";
        }
    }
    return out;
}

void makeReadOnly(const std::filesystem::path& path) {
    // Opening for both reading and writing keeps the existing content; writing alone would
    // truncate the file.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(18);
    file.put('\x03');
}

struct WriteLock::Impl {
    explicit Impl(const std::filesystem::path& path) : db(path.string(), SQLite::OPEN_READWRITE) {
        // Takes the write lock at once, where a plain BEGIN would wait for the first write.
        db.exec("BEGIN IMMEDIATE");
    }
    SQLite::Database db;
    bool held = true;
};

WriteLock::WriteLock(const std::filesystem::path& db) : m_impl(std::make_unique<Impl>(db)) {}
WriteLock::~WriteLock() { release(); }
void WriteLock::release() {
    // The flag makes a second call harmless, such as the destructor's after an explicit release:
    // ROLLBACK without a transaction throws.
    if (m_impl->held) m_impl->db.exec("ROLLBACK");
    m_impl->held = false;
}

}  // namespace toolstest
