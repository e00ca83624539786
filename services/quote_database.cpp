#include "services/quote_database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include <fstream>
#include <system_error>

namespace services {

using platform::Directory;

namespace {
constexpr std::string_view upgradeName = "phrases.db.upgrade";
constexpr int kNoConnection = 1;  // SQLITE_ERROR
}  // namespace

int Row::columnCount() const { return m_statement.getColumnCount(); }
std::string Row::columnName(int index) const { return m_statement.getColumnName(index); }
bool Row::isNull(int index) const {
    return index < 0 || index >= columnCount() || m_statement.getColumn(index).isNull();
}
std::optional<std::string> Row::text(int index) const {
    if (isNull(index)) return std::nullopt;
    return m_statement.getColumn(index).getString();
}
std::optional<std::int64_t> Row::integer(int index) const {
    if (isNull(index)) return std::nullopt;
    return m_statement.getColumn(index).getInt64();
}
int Row::indexOf(std::string_view column) const {
    for (int i = 0; i < columnCount(); ++i)
        if (column == m_statement.getColumnName(i)) return i;
    return -1;
}
std::optional<std::string> Row::text(std::string_view column) const { return text(indexOf(column)); }
std::optional<std::int64_t> Row::integer(std::string_view column) const { return integer(indexOf(column)); }

QuoteDatabase::QuoteDatabase(platform::Files& files, platform::Console console)
    : m_files(files),
      m_console(std::move(console)),
      m_pathDB(files.directory(Directory::ApplicationSupport) / std::string(installedDatabaseName)) {}

QuoteDatabase::~QuoteDatabase() = default;

void QuoteDatabase::report(const std::string& line) const {
    if (m_console) m_console(line);
}

bool QuoteDatabase::isOpen() const { return m_db != nullptr; }

void QuoteDatabase::openDB() {
    if (m_db) return;
    try {
        m_db = std::make_unique<SQLite::Database>(m_pathDB.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    } catch (const std::exception& e) {
        report(fmt::format("database: cannot open {}: {}", m_pathDB.string(), e.what()));
    }
}

void QuoteDatabase::close() { m_db.reset(); }

namespace {
bool fileExists(const platform::Files& files, std::string_view name, Directory dir, const platform::Console& console) {
    const auto path = files.path(name, dir);
    const auto say = [&](const std::string& line) {
        if (console) console(line);
    };
    if (!path) {
        say(fmt::format("copyFile: no path for \"{}\"", name));
        return false;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        say(fmt::format("copyFile: {} does not exist or cannot be read", path->string()));
        return false;
    }
    say(fmt::format("copyFile: found {}", path->string()));
    return true;
}
}  // namespace

CopyResult QuoteDatabase::copyFile(std::string_view sourceName, Directory sourceDir, std::string_view targetName,
                                   Directory targetDir, bool overwrite, bool keepExisting) {
    if (!fileExists(m_files, sourceName, sourceDir, m_console)) return CopyResult::SourceMissing;
    if (keepExisting && !overwrite && fileExists(m_files, targetName, targetDir, m_console))
        return CopyResult::KeptExisting;
    const auto bytes = m_files.read(sourceName, sourceDir);
    if (!bytes || bytes->empty()) {
        report(fmt::format("copyFile: \"{}\" yields no data", sourceName));
        return CopyResult::Failed;
    }
    // The target is replaced only once the whole copy is written beside it, so a failed or
    // interrupted copy leaves the old file as it was.
    if (!m_files.write(targetName, targetDir, *bytes)) {
        report(fmt::format("copyFile: cannot write \"{}\"", targetName));
        return CopyResult::Failed;
    }
    return CopyResult::Copied;
}

CopyResult QuoteDatabase::install() {
    const auto result = copyFile(masterDatabaseName, Directory::Resource, installedDatabaseName,
                                 Directory::ApplicationSupport, false, false);
    openDB();
    return result;
}

std::optional<std::vector<std::int64_t>> QuoteDatabase::favouriteIds() {
    std::vector<std::int64_t> ids;
    if (exec("select id from tabla where favourites=2", [&](const Row& row) {
            if (const auto id = row.integer(0)) ids.push_back(*id);
            return true;
        }) != 0)
        return std::nullopt;
    return ids;
}

bool QuoteDatabase::replaceWithMaster(const std::vector<std::int64_t>& favourites,
                                      std::optional<UpgradeStep> stopAfter, bool& stopped) {
    const auto support = m_files.directory(Directory::ApplicationSupport);
    const auto upgradePath = support / std::string(upgradeName);
    std::error_code ec;
    // A journal left by an interrupted earlier attempt must never be replayed into a fresh copy.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        std::filesystem::remove(support / (std::string(upgradeName) + suffix), ec);

    if (copyFile(masterDatabaseName, Directory::Resource, upgradeName, Directory::ApplicationSupport, true, false) !=
        CopyResult::Copied)
        return false;
    if (stopAfter == UpgradeStep::CopiedBeside) return stopped = true, false;

    try {
        SQLite::Database copy(upgradePath.string(), SQLite::OPEN_READWRITE);
        SQLite::Transaction tx(copy);
        for (const auto id : favourites)
            copy.exec("update tabla set favourites=2 where id=" + std::to_string(id));
        tx.commit();
    } catch (const std::exception& e) {
        report(fmt::format("checkForUpdateDB: cannot carry the favourites over: {}", e.what()));
        std::filesystem::remove(upgradePath, ec);
        return false;
    }
    if (stopAfter == UpgradeStep::FavouritesCarried) return stopped = true, false;

    close();
    std::filesystem::rename(upgradePath, m_pathDB, ec);
    if (ec) {
        report(fmt::format("checkForUpdateDB: cannot replace {}: {}", m_pathDB.string(), ec.message()));
        std::filesystem::remove(upgradePath, ec);
        openDB();
        return false;
    }
    return true;
}

UpgradeResult QuoteDatabase::checkForUpdateDB(std::optional<UpgradeStep> stopAfter) {
    if (versionDB >= versionDBbuild) return UpgradeResult::NotNeeded;
    std::error_code ec;
    if (!m_db && !std::filesystem::exists(m_pathDB, ec)) {
        // Nothing installed, so no favourites to keep: opening would only make an empty file
        // that every later upgrade fails to count.
        report("checkForUpdateDB: no installed copy; installing the master copy");
        if (install() != CopyResult::Copied) return UpgradeResult::Failed;
        versionDB = versionDBbuild;
        return UpgradeResult::Upgraded;
    }
    openDB();
    std::int64_t count = -1;
    if (exec("select count(*) from tabla where favourites=2", [&](const Row& row) {
            count = row.integer(0).value_or(0);
            return false;
        }) != 0) {
        report("checkForUpdateDB: cannot count the favourites; the installed copy stays as it is");
        return UpgradeResult::CountFailed;
    }
    if (stopAfter == UpgradeStep::Counted) return UpgradeResult::Failed;

    std::vector<std::int64_t> ids;
    if (count > 0) {
        const auto found = favouriteIds();
        if (!found) return UpgradeResult::Failed;
        ids = *found;
    }
    if (stopAfter == UpgradeStep::Collected) return UpgradeResult::Failed;

    bool stopped = false;
    if (!replaceWithMaster(ids, stopAfter, stopped)) {
        if (!stopped) report("checkForUpdateDB: upgrade failed; it will be tried again at the next start");
        return UpgradeResult::Failed;
    }
    if (stopAfter == UpgradeStep::Replaced) return UpgradeResult::Failed;
    openDB();
    versionDB = versionDBbuild;
    report(fmt::format("checkForUpdateDB: upgraded to version {} keeping {} favourite(s)", versionDBbuild, ids.size()));
    return UpgradeResult::Upgraded;
}

int QuoteDatabase::exec(std::string_view sql, const RowCallback& onRow) { return exec(sql, {}, onRow); }

int QuoteDatabase::exec(std::string_view sql, const std::vector<Parameter>& parameters, const RowCallback& onRow) {
    if (!m_db) {
        report(fmt::format("database: no connection for \"{}\"", sql));
        return kNoConnection;
    }
    try {
        SQLite::Statement statement(*m_db, std::string(sql));
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const int at = static_cast<int>(i) + 1;
            std::visit([&](const auto& value) { statement.bind(at, value); }, parameters[i]);
        }
        const Row row(statement);
        while (statement.executeStep())
            if (onRow && !onRow(row)) break;
        return 0;
    } catch (const SQLite::Exception& e) {
        report(fmt::format("database: \"{}\" failed: {}", sql, e.what()));
        const int code = e.getErrorCode();
        return code == 0 ? kNoConnection : code;
    }
}

Quote QuoteDatabase::quoteFromRow(const Row& row) {
    Quote q;
    q.id = row.integer(0).value_or(0);
    q.phrase = row.text(2).value_or("");
    q.author = row.text(3).value_or("-");
    q.favourites = static_cast<int>(row.integer(row.columnCount() - 1).value_or(1));
    return q;
}

std::optional<Quote> QuoteDatabase::quoteById(std::int64_t id) {
    std::optional<Quote> found;
    exec("SELECT * FROM tabla WHERE id=?", {Parameter{id}}, [&](const Row& row) {
        found = quoteFromRow(row);
        return false;
    });
    return found;
}

}  // namespace services
