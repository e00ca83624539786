/*
 * Owns the connection to the installed quote database and replaces that file without losing the
 * favourites marked in it. Installing, upgrading and rebuilding share one path: the master copy is
 * staged under a second name and checked, the favourite ids are written into it, the old file
 * makes way and the staged one is renamed over its name. A copy that may be intact but cannot be
 * opened for writing is left alone, and the run reads it or the master read-only. Statements go
 * through exec, which turns SQLite's errors into return codes.
 */
#include "services/quote_database.h"

#include <sqlite3.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include <system_error>

#include <unistd.h>

#include "platform/file_kind.h"
#include "platform/set_aside.h"
#include "services/clean_end.h"
#include "services/database_check.h"
#include "services/quote_indexes.h"

namespace services {

using platform::Directory;

namespace {
// The staged copy lies in the same directory as the installed one, so the final rename stays
// within one file system and replaces the name in a single step.
constexpr std::string_view upgradeName = "phrases.db.upgrade";
constexpr int kNoConnection = 1;  // SQLITE_ERROR
}  // namespace

int Row::columnCount() const { return m_statement.getColumnCount(); }
std::string Row::columnName(int index) const { return m_statement.getColumnName(index); }
// An index out of range counts as null. The lookups by name rely on this: indexOf gives -1 for an
// unknown column, and text and integer then return nothing.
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
// The comparison is case-sensitive, and the first of several equal names wins.
int Row::indexOf(std::string_view column) const {
    for (int i = 0; i < columnCount(); ++i)
        if (column == m_statement.getColumnName(i)) return i;
    return -1;
}
std::optional<std::string> Row::text(std::string_view column) const { return text(indexOf(column)); }
std::optional<std::int64_t> Row::integer(std::string_view column) const { return integer(indexOf(column)); }

QuoteDatabase::QuoteDatabase(platform::Files& files, platform::Console console, const platform::WallClock* clock)
    : m_files(files),
      m_console(std::move(console)),
      m_clock(clock),
      m_pathDB(files.directory(Directory::ApplicationSupport) / std::string(installedDatabaseName)) {}

QuoteDatabase::~QuoteDatabase() = default;

void QuoteDatabase::report(const std::string& line) const {
    if (m_console) m_console(line);
}

bool QuoteDatabase::isOpen() const { return m_db != nullptr; }

// Compare two results for equality to learn whether the data may have changed. SQLite's
// data_version moves when another connection commits, while the total of changes counts the rows
// this connection wrote, so neither is enough alone. Both start afresh with a new connection.
std::int64_t QuoteDatabase::changeCount() const {
    if (!m_db) return 0;
    std::int64_t others = 0;
    try {
        SQLite::Statement version(*m_db, "PRAGMA data_version");
        if (version.executeStep()) others = version.getColumn(0).getInt64();
    } catch (const SQLite::Exception&) {
    }
    // The other connections' version sits above bit 32 and this connection's own changes below:
    // version 2 with 5 changes gives 2 · 4294967296 + 5 = 8589934597.
    return static_cast<std::int64_t>(sqlite3_total_changes64(m_db->getHandle())) + (others << 32);
}

// Does nothing when already open. A failure is reported and leaves no connection, so later exec
// calls return kNoConnection.
void QuoteDatabase::openDB() {
    if (m_db) return;
    // Once serveReadOnly has chosen a source, reopening goes back to that file and stays
    // read-only, since close does not clear the choice.
    const std::filesystem::path& file = m_readOnlySource ? *m_readOnlySource : m_pathDB;
    try {
        m_db = std::make_unique<SQLite::Database>(file.string(),
                                                  m_readOnlySource ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE);
    } catch (const std::exception& e) {
        report(fmt::format("database: cannot open {}: {}", file.string(), e.what()));
        return;
    }
    // A copy read read-only is searched with what it holds.
    m_searchIndex = ensureQuoteIndexes(*m_db, m_console, !m_readOnlySource).searchIndex;
}

namespace {
// A read-only connection on `file` when it holds quotes; the reason otherwise.
std::unique_ptr<SQLite::Database> readOnlyQuotes(const std::filesystem::path& file, std::string& problem) {
    try {
        auto db = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READONLY);
        // SQLite reads little or nothing of a file while opening it, so the count is what shows
        // that it is a database and holds quotes.
        SQLite::Statement count(*db, "select count(*) from tabla");
        if (count.executeStep() && count.getColumn(0).getInt64() > 0) return db;
        problem = "no quotes";
    } catch (const std::exception& e) {
        problem = e.what();
    }
    return nullptr;
}
}  // namespace

// Tries the installed copy first, because it has the user's favourites, then the master. Callers
// that found the copy damaged pass false for installedMayServe, which goes straight to the master.
// Returns whether a connection is open afterwards.
bool QuoteDatabase::serveReadOnly(const std::string& why, bool installedMayServe) {
    // The old connection must go first: the tests of m_db below take a connection to mean that
    // this call opened it.
    close();
    std::string problem = "not readable either";
    // Readable but not writable (mode 0400, say): its quotes and favourites can still be shown.
    if (installedMayServe && ::access(m_pathDB.c_str(), R_OK) == 0) m_db = readOnlyQuotes(m_pathDB, problem);
    if (m_db) {
        m_readOnlySource = m_pathDB;
        report(fmt::format("database: {} cannot be opened for writing ({}); it may be intact, so it is left exactly as "
                           "it is and this run reads it read-only: favourites are shown but cannot be marked until "
                           "it can be written again (give it mode 0600)",
                           m_pathDB.string(), why));
        return true;
    }
    const auto master = m_files.path(masterDatabaseName, Directory::Resource);
    std::string masterProblem = "no path";
    if (master) m_db = readOnlyQuotes(*master, masterProblem);
    if (!m_db) {
        report(fmt::format("database: {} cannot be opened ({}) and is left as it is; the master copy cannot serve "
                           "either ({}): no quotes in this run",
                           m_pathDB.string(), why, masterProblem));
        return false;
    }
    m_readOnlySource = *master;
    report(fmt::format("database: {} cannot be opened ({}); it may be intact, so it is left exactly as it is and this "
                       "run reads the quotes from the master copy, read-only: favourites can be neither shown nor "
                       "marked until the file opens again (give it mode 0600)",
                       m_pathDB.string(), why));
    return true;
}

// The search-index flag describes the connection being dropped; openDB works it out again for the
// next one.
void QuoteDatabase::close() {
    m_db.reset();
    m_searchIndex = false;
}

namespace {
bool fileExists(platform::Files& files, std::string_view name, Directory dir, const platform::Console& console) {
    const auto path = files.path(name, dir);
    const auto say = [&](const std::string& line) {
        if (console) console(line);
    };
    if (!path) {
        say(fmt::format("copyFile: no path for \"{}\"", name));
        return false;
    }
    if (!files.exists(name, dir)) {
        say(fmt::format("copyFile: {} does not exist or is no file", path->string()));
        return false;
    }
    say(fmt::format("copyFile: found {}", path->string()));
    return true;
}
}  // namespace

// The source is tested before the target, so a missing source is reported even where an existing
// target would have been kept.
CopyResult QuoteDatabase::copyFile(std::string_view sourceName, Directory sourceDir, std::string_view targetName,
                                   Directory targetDir, IfTargetExists ifExists) {
    if (!fileExists(m_files, sourceName, sourceDir, m_console)) return CopyResult::SourceMissing;
    if (ifExists == IfTargetExists::Keep && fileExists(m_files, targetName, targetDir, m_console))
        return CopyResult::KeptExisting;
    const auto bytes = m_files.read(sourceName, sourceDir);
    // An empty source counts as a failure, which keeps an empty file from replacing a good target.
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

// Has to run before anything is staged, since it deletes the staged name too. The installed copy's
// own journal is not in the list, because SQLite may still need it to roll back a cut-off update.
void QuoteDatabase::sweepLeftovers() {
    const auto support = m_files.directory(Directory::ApplicationSupport);
    std::vector<std::string> names;
    for (const auto& base : {std::string(installedDatabaseName), std::string(upgradeName)})
        for (auto& name : leftoversOf(support, base)) names.push_back(std::move(name));
    // A copy staged by an upgrade that was cut off is never resumed: each attempt stages afresh.
    // Its journal must not be replayed into the next staged copy either.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) names.push_back(std::string(upgradeName) + suffix);
    for (const auto& name : names)
        if (m_files.remove(name, Directory::ApplicationSupport)) report(fmt::format("database: removed leftover {}", name));
}

// Puts a checked copy of the master under upgradeName. On success the caller owns that file and
// must swap it in or remove it; on failure the installed copy has not been touched.
QuoteDatabase::Staged QuoteDatabase::stageMaster(std::string_view who) {
    Staged staged;
    staged.result = copyFile(masterDatabaseName, Directory::Resource, upgradeName, Directory::ApplicationSupport,
                             IfTargetExists::Replace);
    if (staged.result != CopyResult::Copied) return staged;
    const auto support = m_files.directory(Directory::ApplicationSupport);
    // The staged file is checked rather than the master, so a bad write is caught as well as a bad
    // source, and the read-write opening happens on the copy.
    const CopyVerdict verdict = checkCopy(support / std::string(upgradeName));
    if (verdict.health != CopyHealth::Usable) {
        report(fmt::format("{}: the master copy is unusable ({}); the installed copy is kept", who, verdict.reason));
        m_files.remove(upgradeName, Directory::ApplicationSupport);
        staged.result = CopyResult::Failed;
        return staged;
    }
    // The row count becomes the maxId of readableFavourites when an installed copy is searched id
    // by id.
    staged.rows = verdict.rows;
    return staged;
}

// Frees the name m_pathDB for the staged copy, or, for a healthy regular file, clears what would
// harm its successor. A false result means the name could not be freed or the damaged copy could
// not be kept, and the caller must not rename over it.
bool QuoteDatabase::makeWay(bool keepDamaged) {
    namespace fs = std::filesystem;
    const platform::SystemWallClock machine;
    const platform::LocalTime now = (m_clock ? *m_clock : static_cast<const platform::WallClock&>(machine)).localNow();
    const platform::FileLook look = platform::lookAt(m_pathDB);
    std::error_code ec;
    const auto moveAway = [&](const fs::path& aside, const std::string& what) {
        fs::rename(m_pathDB, aside, ec);
        if (ec) report(fmt::format("database: {} is {} and cannot be moved aside: {}", m_pathDB.string(), what, ec.message()));
        else report(fmt::format("database: {} was {}; moved aside to {}", m_pathDB.string(), what, aside.string()));
        return !ec;
    };
    switch (look.kind) {
        case platform::FileKind::Missing:
            return true;
        case platform::FileKind::Folder: {
            // A folder cannot be renamed over. (Files has no rename: these stay direct.)
            auto aside = m_pathDB;
            aside += ".set-aside";
            // Tries ".set-aside", then ".set-aside-2", ".set-aside-3" and so on. symlink_status
            // makes a dangling link count as a taken name, which a plain exists would miss.
            for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
                aside = m_pathDB.string() + fmt::format(".set-aside-{}", n);
            return moveAway(aside, "a folder");
        }
        case platform::FileKind::Link:
            // Renamed, the link itself goes; whatever it points to is not touched.
            return moveAway(platform::freeAsideName(m_pathDB, platform::AsideReason::Link, now), "a symbolic link");
        case platform::FileKind::Special:
            return moveAway(platform::freeAsideName(m_pathDB, platform::AsideReason::NotAFile, now),
                            "not a regular file");
        case platform::FileKind::Regular:
        // Refused takes the same way as a regular file: its name can be replaced through the
        // directory even if its contents cannot be opened.
        case platform::FileKind::Refused:
            break;
    }
    // The old file itself stays in place here; the rename in carryAndSwap replaces it, so the name
    // is not empty in between.
    if (!keepDamaged) {
        // The old copy's journal belongs to the old file: played into the new one it would damage it.
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            m_files.remove(std::string(installedDatabaseName) + suffix, Directory::ApplicationSupport);
        return true;
    }
    // The damaged copy gets a second name before the new copy takes the first: at every moment one
    // of them holds what it held, whenever the app is killed.
    const fs::path aside = platform::freeAsideName(m_pathDB, platform::AsideReason::Corrupt, now);
    // A hard link gives the same file a second name without copying its data. Where the file
    // system refuses one, a full copy is made instead.
    if (::link(m_pathDB.c_str(), aside.c_str()) != 0) {
        fs::copy_file(m_pathDB, aside, ec);
        if (ec) {
            report(fmt::format("database: the damaged {} cannot be kept aside ({}); it is not replaced",
                               m_pathDB.string(), ec.message()));
            // Clears away a partial copy. The report comes first because this call overwrites ec.
            fs::remove(aside, ec);
            return false;
        }
    }
    // SQLite finds a journal by the database's name plus a suffix. Moved along, the side files
    // still belong to the damaged copy; left behind, they would be taken for the new one's.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const fs::path side = m_pathDB.string() + suffix;
        if (fs::exists(fs::symlink_status(side, ec))) fs::rename(side, aside.string() + suffix, ec);
    }
    report(fmt::format("database: the damaged copy is kept aside as {}", aside.string()));
    return true;
}

// Needs a usable copy staged by stageMaster. Its own connection to that copy is closed before the
// rename, and so is the one to the installed file. On false, `stopped` tells a requested stop from
// a real failure.
bool QuoteDatabase::carryAndSwap(const std::vector<std::int64_t>& favourites, std::optional<UpgradeStep> stopAfter,
                                 bool& stopped, Replacing replacing) {
    const auto upgradePath = m_files.directory(Directory::ApplicationSupport) / std::string(upgradeName);
    // The comma sets `stopped` and then returns false. The staged file stays where it is, as after
    // a cut at this point, and the next sweepLeftovers removes it.
    if (stopAfter == UpgradeStep::CopiedBeside) return stopped = true, false;
    try {
        SQLite::Database copy(upgradePath.string(), SQLite::OPEN_READWRITE);
        // One transaction covers all the ids: an exception before the commit rolls every mark
        // back, and the staged file is then removed.
        SQLite::Transaction tx(copy);
        // An id the new collection does not have matches no row and is dropped silently; a
        // repeated id just sets the same value twice.
        SQLite::Statement mark(copy, "update tabla set favourites=2 where id=?");
        for (const auto id : favourites) {
            mark.bind(1, id);
            mark.exec();
            // SQLite refuses to bind to a statement that has been stepped and not reset.
            mark.reset();
        }
        tx.commit();
    } catch (const std::exception& e) {
        report(fmt::format("database: cannot carry the favourites over: {}", e.what()));
        m_files.remove(upgradeName, Directory::ApplicationSupport);
        return false;
    }
    if (stopAfter == UpgradeStep::FavouritesCarried) return stopped = true, false;

    close();
    if (!makeWay(replacing == Replacing::KeepAside)) {
        m_files.remove(upgradeName, Directory::ApplicationSupport);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(upgradePath, m_pathDB, ec);
    // The old file still stands under its name, since makeWay only gave it a second one or left it
    // alone, so openDB can return to it. A link or folder moved aside is the exception.
    if (ec) {
        report(fmt::format("database: cannot replace {}: {}", m_pathDB.string(), ec.message()));
        m_files.remove(upgradeName, Directory::ApplicationSupport);
        openDB();
        return false;
    }
    return true;
}

// Replaces an unusable copy and opens the new one. `damaged` decides whether the old file is kept
// aside. If the master cannot be staged, nothing on disk but the staged name has changed.
bool QuoteDatabase::rebuild(const std::string& why, bool damaged) {
    close();
    const Staged staged = stageMaster("database");
    if (staged.result != CopyResult::Copied) {
        report(fmt::format("database: the installed copy is unusable ({}) and cannot be rebuilt", why));
        return false;
    }
    // Read before the swap, which takes the old file away from this name. A damaged regular file
    // may give part of its favourites; a link or a folder gives none.
    const auto ids = readableFavourites(m_pathDB, staged.rows);
    bool stopped = false;
    if (!carryAndSwap(ids, std::nullopt, stopped, damaged ? Replacing::KeepAside : Replacing::Healthy)) {
        // Not kept aside, the damaged copy stays where it is and cannot serve.
        if (damaged) serveReadOnly(why, false);
        return false;
    }
    report(fmt::format("database: the installed copy was unusable ({}); rebuilt from the master copy keeping {} "
                       "favourite(s)",
                       why, ids.size()));
    openDB();
    return true;
}

// Puts the master copy in place for a first start and opens it. Where that fails, a usable
// installed copy is opened instead. Failed can therefore come back with a working connection.
CopyResult QuoteDatabase::install() {
    close();
    // The record goes before any change to the file, so an install cut off part-way makes the next
    // start check every page.
    forgetCleanEnd(m_files, m_pathDB);
    sweepLeftovers();
    const CopyVerdict installed = checkCopy(m_pathDB);
    if (installed.health == CopyHealth::Unreadable) {
        serveReadOnly(installed.reason, true);
        return CopyResult::Failed;
    }
    const Staged staged = stageMaster("install");
    if (staged.result != CopyResult::Copied) {
        if (installed.health == CopyHealth::Usable) openDB();
        // Passes on SourceMissing or Failed as stageMaster gave it.
        return staged.result;
    }
    // A first start with a copy already installed: the settings were lost, not the favourites.
    std::vector<std::int64_t> ids;
    if (installed.health != CopyHealth::Missing) ids = readableFavourites(m_pathDB, staged.rows);
    bool stopped = false;
    // Only a damaged copy is worth a second name: a usable one has its favourites carried over,
    // and a missing one has nothing to keep.
    const Replacing replacing = installed.health == CopyHealth::Damaged ? Replacing::KeepAside : Replacing::Healthy;
    if (!carryAndSwap(ids, std::nullopt, stopped, replacing)) {
        if (installed.health == CopyHealth::Usable) openDB();
        else if (replacing == Replacing::KeepAside) serveReadOnly(installed.reason, false);
        return CopyResult::Failed;
    }
    if (!ids.empty()) report(fmt::format("install: kept {} favourite(s) of the copy already installed", ids.size()));
    openDB();
    m_checkedInThisRun = true;
    return CopyResult::Copied;
}

// Nothing means that the query failed, while an empty list means that there are no favourites. An
// upgrade must tell these apart, or a failed read would erase the marks.
std::optional<std::vector<std::int64_t>> QuoteDatabase::favouriteIds() {
    std::vector<std::int64_t> ids;
    if (exec("select id from tabla where favourites=2", [&](const Row& row) {
            if (const auto id = row.integer(0)) ids.push_back(*id);
            return true;
        }) != 0)
        return std::nullopt;
    return ids;
}

// Checks the installed copy, repairs it if needed, and upgrades it when versionDB is behind
// versionDBbuild. versionDB moves only after the new file is in place, so an attempt cut off
// earlier is repeated at the next start. `stopAfter` ends the work after the named step, as a cut
// there would.
UpgradeResult QuoteDatabase::checkForUpdateDB(std::optional<UpgradeStep> stopAfter) {
    sweepLeftovers();
    // Taken before a rebuild raises versionDB, because the result still has to say whether this
    // was an upgrade or a repair.
    const bool behind = versionDB < versionDBbuild;
    // Takes the clean-end record away, so it runs once per call, and its verdict is used all the
    // way down.
    const StartCheck start = checkAtStart(m_files, m_pathDB, m_checkedInThisRun);
    if (start.everyPage) report("database: the last run did not end cleanly or the copy changed since; checked every page");
    const CopyVerdict& installed = start.verdict;
    m_checkedInThisRun = installed.health == CopyHealth::Usable;
    if (installed.health != CopyHealth::Usable) {
        // Intact perhaps: replaced, it would take the favourites a chmod gives back.
        if (installed.health == CopyHealth::Unreadable) {
            serveReadOnly(installed.reason, true);
            return UpgradeResult::ReadOnly;
        }
        if (!rebuild(installed.reason, installed.health == CopyHealth::Damaged)) {
            if (servesReadOnly()) return UpgradeResult::ReadOnly;
            return behind ? UpgradeResult::Failed : UpgradeResult::NotNeeded;
        }
        m_checkedInThisRun = true;
        // The rebuilt file comes from the current master, so it needs no upgrade after this,
        // whatever version it had.
        versionDB = versionDBbuild;
        return behind ? UpgradeResult::Upgraded : UpgradeResult::Repaired;
    }
    // This path returns without opening a connection; the check used one of its own.
    if (!behind) return UpgradeResult::NotNeeded;
    openDB();
    std::int64_t count = -1;
    // A count query gives one row, so the callback stops after it. If openDB failed, exec returns
    // kNoConnection and the upgrade ends here with the file untouched.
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

    // The ids are in memory by now, so the connection can go before the file beneath it is
    // replaced.
    close();
    bool stopped = false;
    if (stageMaster("checkForUpdateDB").result != CopyResult::Copied || !carryAndSwap(ids, stopAfter, stopped)) {
        if (!stopped) report("checkForUpdateDB: upgrade failed; it will be tried again at the next start");
        openDB();
        return UpgradeResult::Failed;
    }
    // Here the new file is in place while versionDB is still old. The next start upgrades again
    // and collects the favourites from this new file, so repeating the step loses nothing.
    if (stopAfter == UpgradeStep::Replaced) return UpgradeResult::Failed;
    openDB();
    versionDB = versionDBbuild;
    report(fmt::format("checkForUpdateDB: upgraded to version {} keeping {} favourite(s)", versionDBbuild, ids.size()));
    return UpgradeResult::Upgraded;
}

// The record describes the file as it is at this call, so it belongs after the run's last write: a
// later one changes the file and makes the next start check every page.
void QuoteDatabase::markCleanEnd() { recordCleanEnd(m_files, m_pathDB); }
void QuoteDatabase::markRunning() { forgetCleanEnd(m_files, m_pathDB); }

int QuoteDatabase::exec(std::string_view sql, const RowCallback& onRow) { return exec(sql, {}, onRow); }

// Returns 0 on success, also when the callback stops early, and otherwise an SQLite code that is
// not 0. An empty callback lets the statement run to its end. Exceptions other than SQLite's, such
// as one thrown by the callback, pass through.
int QuoteDatabase::exec(std::string_view sql, const std::vector<Parameter>& parameters, const RowCallback& onRow) {
    if (!m_db) {
        report(fmt::format("database: no connection for \"{}\"", sql));
        return kNoConnection;
    }
    try {
        SQLite::Statement statement(*m_db, std::string(sql));
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            // SQLite numbers parameters from 1, so parameters[0] fills the first "?". One without
            // a value stays NULL.
            const int at = static_cast<int>(i) + 1;
            std::visit([&](const auto& value) { statement.bind(at, value); }, parameters[i]);
        }
        // One Row views the statement for the whole loop and shows whatever row it stands on, so a
        // callback has to copy out what it wants to keep.
        const Row row(statement);
        while (statement.executeStep())
            if (onRow && !onRow(row)) break;
        return 0;
    } catch (const SQLite::Exception& e) {
        report(fmt::format("database: \"{}\" failed: {}", sql, e.what()));
        const int code = e.getErrorCode();
        // An exception carrying code 0 is turned into 1, or the caller would take the failure for
        // success.
        return code == 0 ? kNoConnection : code;
    }
}

// Expects the columns of "SELECT *": id at 0, phrase at 2, author at 3 and favourites last,
// however many columns lie between. A statement naming just id, phrase, author and favourites
// would put the author into `phrase`. A null favourites becomes 1, which is not the 2 that marks a
// favourite.
Quote QuoteDatabase::quoteFromRow(const Row& row) {
    Quote q;
    q.id = row.integer(0).value_or(0);
    q.phrase = row.text(2).value_or("");
    q.author = row.text(3).value_or("-");
    q.favourites = static_cast<int>(row.integer(row.columnCount() - 1).value_or(1));
    return q;
}

// Nothing comes back both for an unknown id and for a failed statement; exec reports the latter.
std::optional<Quote> QuoteDatabase::quoteById(std::int64_t id) {
    std::optional<Quote> found;
    exec("SELECT * FROM tabla WHERE id=?", {Parameter{id}}, [&](const Row& row) {
        found = quoteFromRow(row);
        return false;
    });
    return found;
}

}  // namespace services
