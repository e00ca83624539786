#pragma once
// The quote database: the installed copy "phrases.db" in the application-support directory,
// installed from the read-only master copy and replaced by a newer one with the favourites kept.
// One connection, shared by every screen, on the app's one thread. Statements report SQLite's
// status code (0 = success); no exception leaves this layer.

#include "platform/console.h"
#include "platform/files.h"
#include "platform/wall_clock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace services {

inline constexpr std::string_view masterDatabaseName = "assets/database/phrases.db";
inline constexpr std::string_view installedDatabaseName = "phrases.db";

// One row of `tabla` as the screens hold it. Flags mean yes only when they hold 2.
struct Quote {
    std::int64_t id = 0;
    std::string phrase;
    std::string author;  // "-" for none
    int favourites = 1;
    bool isFavourite() const { return favourites == 2; }
    bool hasAuthor() const { return !author.empty() && author != "-"; }
};

// What `copyFile` does with a target that is already there.
enum class IfTargetExists { Replace, Keep };

// Results of `copyFile`, with the values the callers compare against.
enum class CopyResult {
    SourceMissing,  // nothing
    KeptExisting,   // 1
    Failed,         // false
    Copied,         // 2
};

enum class UpgradeResult {
    NotNeeded,
    Upgraded,
    CountFailed,  // the favourites could not be counted: nothing changed
    Failed,       // a later step failed: the installed copy is as it was, retried at the next start
    Repaired,     // the installed copy could not serve and was rebuilt from the master copy
    ReadOnly,     // the installed copy cannot be opened and is left alone: the master copy serves
};

// A fetched row, read by position (0-based) or by column name.
class Row {
public:
    explicit Row(const SQLite::Statement& statement) : m_statement(statement) {}
    int columnCount() const;
    std::string columnName(int index) const;
    bool isNull(int index) const;
    std::optional<std::string> text(int index) const;
    std::optional<std::int64_t> integer(int index) const;
    std::optional<std::string> text(std::string_view column) const;
    std::optional<std::int64_t> integer(std::string_view column) const;

private:
    int indexOf(std::string_view column) const;
    const SQLite::Statement& m_statement;
};

using Parameter = std::variant<std::int64_t, std::string>;
// Return false to stop reading further rows.
using RowCallback = std::function<bool(const Row&)>;

// Steps of an upgrade, named for tests that stop it midway as a crash would.
enum class UpgradeStep { Counted, Collected, CopiedBeside, FavouritesCarried, Replaced };

class QuoteDatabase {
public:
    static constexpr int versionDBbuild = 1;

    // `clock` dates the names damaged copies are kept under; the machine's when none is given.
    QuoteDatabase(platform::Files& files, platform::Console console, const platform::WallClock* clock = nullptr);
    ~QuoteDatabase();
    QuoteDatabase(const QuoteDatabase&) = delete;
    QuoteDatabase& operator=(const QuoteDatabase&) = delete;

    const std::filesystem::path& pathDB() const { return m_pathDB; }
    int versionDB = versionDBbuild;

    // Opens the installed copy unless the connection is open; cheap when it is. Never creates
    // it: an empty file made here would fail every statement at every later start. While the
    // installed copy cannot be opened for writing (see checkForUpdateDB) it is opened read-only
    // when it can be read, the master copy otherwise: the quotes are there, no favourite can be
    // marked. A writable copy that lacks the app's indexes gets them (services/quote_indexes.h).
    void openDB();
    bool isOpen() const;
    // Whether this run reads read-only, because the installed copy cannot be written.
    bool servesReadOnly() const { return m_readOnlySource.has_value(); }
    // The open copy's search index can answer for LIKE (services/search_index.h).
    bool hasSearchIndex() const { return m_db && m_searchIndex; }
    // Grows with every change written to the open database, by this connection or another; for
    // callers that keep something read from it (0 when closed).
    std::int64_t changeCount() const;
    void close();

    CopyResult copyFile(std::string_view sourceName, platform::Directory sourceDir, std::string_view targetName,
                        platform::Directory targetDir, IfTargetExists ifExists);

    // First start: the master copy is installed, then the connection opens. A copy already
    // installed (the settings were lost, the favourites were not) gives its readable favourites
    // to the new one; a damaged master copy is refused and a usable installed one kept. An
    // installed copy that cannot be opened is left as it is (see checkForUpdateDB).
    CopyResult install();

    // Every later start. First the installed copy is checked: a missing, empty or damaged one is
    // rebuilt from the master copy with every favourite that can still be read, whatever
    // `versionDB` says, and a damaged one (or a link, a FIFO in its place) is first kept aside as
    // "phrases.db.corrupt-…" ("….link-…", "….not-a-file-…"); a link is never followed. Then, when
    // `versionDB` is below the build's, the master copy replaces it with the favourites kept. On
    // success `versionDB` becomes the build's; on failure it stays, so the next start tries again.
    // A copy this user may not open for writing (its mode, another owner) or that another program
    // holds locked may be intact: it is never replaced. The run then reads it read-only when it
    // can be read (mode 0400), the master copy read-only otherwise, says so on the console, and a
    // later start that can open the copy finds it as it was.
    // `stopAfter` lets a test cut the upgrade short like a crash.
    UpgradeResult checkForUpdateDB(std::optional<UpgradeStep> stopAfter = std::nullopt);

    // The run ends cleanly (suspend, exit) or goes on (resume): whether the next start must check
    // every page of the installed copy (services/clean_end.h).
    void markCleanEnd();
    void markRunning();

    // Runs one statement, calling `onRow` for each row. Returns 0 or SQLite's error code
    // (1 when there is no connection).
    int exec(std::string_view sql, const RowCallback& onRow = {});
    int exec(std::string_view sql, const std::vector<Parameter>& parameters, const RowCallback& onRow = {});

    std::optional<Quote> quoteById(std::int64_t id);
    static Quote quoteFromRow(const Row& row);

private:
    struct Staged {
        CopyResult result = CopyResult::Failed;
        std::int64_t rows = 0;
    };
    std::optional<std::vector<std::int64_t>> favouriteIds();
    void sweepLeftovers();
    Staged stageMaster(std::string_view who);
    // What to do with a regular file at the installed copy's name before the new copy takes it
    // (a folder, a link or a FIFO there is always moved aside).
    enum class Replacing { Healthy, KeepAside };
    bool carryAndSwap(const std::vector<std::int64_t>& favourites, std::optional<UpgradeStep> stopAfter, bool& stopped,
                      Replacing replacing = Replacing::Healthy);
    bool makeWay(bool keepDamaged);
    // `damaged`: something is there that is kept aside first (an empty or tableless file is not).
    bool rebuild(const std::string& why, bool damaged);
    // `installedMayServe`: the installed copy is intact perhaps, and read from when it can be.
    bool serveReadOnly(const std::string& why, bool installedMayServe);
    void report(const std::string& line) const;

    platform::Files& m_files;
    platform::Console m_console;
    const platform::WallClock* m_clock;
    std::filesystem::path m_pathDB;
    std::optional<std::filesystem::path> m_readOnlySource;
    std::unique_ptr<SQLite::Database> m_db;
    bool m_searchIndex = false;
    bool m_checkedInThisRun = false;
};

}  // namespace services
