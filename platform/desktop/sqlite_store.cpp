#include "platform/desktop/sqlite_store.h"

#include "platform/desktop/data_dir.h"
#include "platform/set_aside.h"

#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <cerrno>

#include <fmt/format.h>

namespace platform::desktop {
namespace fs = std::filesystem;
namespace {

// The files SQLite keeps beside a database while a write is under way or was cut off. They
// belong to the damaged file: left behind, a hot journal would be played into the new one.
constexpr std::string_view sideFileSuffixes[] = {"-journal", "-wal", "-shm"};

bool isDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

// A mode or an owner that keeps this user out, as opposed to a file system that refuses writes.
bool keptOut(int error) { return error == EACCES || error == EPERM; }

}  // namespace

fs::path setAsideName(const fs::path& file, const LocalTime& when) {
    return asideName(file, AsideReason::Corrupt, when);
}

SqliteStore::SqliteStore(std::string service, fs::path file, StoreSchema schema, const WallClock& clock,
                         Console console)
    : m_service(std::move(service)),
      m_file(std::move(file)),
      m_schema(schema),
      m_clock(clock),
      m_console(std::move(console)) {
    open();
}

void SqliteStore::report(std::string_view line) const {
    if (m_console) m_console(fmt::format("{}: {}", m_service, line));
}

SqliteStore::Outcome SqliteStore::tryOpen(Problem& problem) {
    std::string& reason = problem.reason;
    problem.why = AsideReason::Corrupt;
    // What stands at the name is looked at before SQLite opens it, which would follow a link and
    // wait for ever on a FIFO.
    const FileLook look = preparePrivateFile(m_file);
    switch (look.kind) {
        case FileKind::Link:
            problem.why = AsideReason::Link;
            reason = linkReason(m_file);
            return Outcome::Damaged;
        case FileKind::Special:
            problem.why = AsideReason::NotAFile;
            reason = describe(look);
            return Outcome::Damaged;
        case FileKind::Refused:
            reason = describe(look);
            if (!keptOut(look.error)) return Outcome::Unusable;
            problem.why = AsideReason::Unreadable;
            return Outcome::Damaged;
        case FileKind::Folder:
        case FileKind::Missing:
        case FileKind::Regular:
            break;
    }
    std::unique_ptr<SQLite::Database> db;
    try {
        db = std::make_unique<SQLite::Database>(m_file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, 2000);
    } catch (const SQLite::Exception& e) {
        reason = e.what();
        std::error_code ec;
        // A name taken by something SQLite cannot open (a folder, say) is unreadable and goes
        // aside; a missing folder or a refused access is not the file's fault.
        return fs::exists(m_file, ec) && e.getErrorCode() == SQLITE_CANTOPEN ? Outcome::Damaged : Outcome::Unusable;
    }
    try {
        // A rollback journal rather than WAL: writes are rare (a handful per run), and at rest
        // the store is then one self-contained file, which is what gets set aside or copied.
        db->exec("PRAGMA journal_mode=DELETE");
        db->exec(m_schema.durability == Durability::OnDisk ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
        db->exec("PRAGMA foreign_keys=ON");
        SQLite::Statement check(*db, "PRAGMA quick_check");
        const std::string verdict = check.executeStep() ? check.getColumn(0).getString() : "no answer";
        if (verdict != "ok") {
            reason = "integrity check: " + verdict;
            return Outcome::Damaged;
        }
    } catch (const SQLite::Exception& e) {
        reason = e.what();
        return isDamage(e.getErrorCode()) ? Outcome::Damaged : Outcome::Unusable;
    }
    try {
        db->exec(std::string(m_schema.create));
        SQLite::Statement probe(*db, std::string(m_schema.probe));
    } catch (const SQLite::Exception& e) {
        reason = std::string("tables of another shape: ") + e.what();
        const int code = e.getErrorCode();
        return isDamage(code) || code == SQLITE_ERROR ? Outcome::Damaged : Outcome::Unusable;
    }
    m_db = std::move(db);
    return Outcome::Open;
}

void SqliteStore::open() {
    m_db.reset();
    Problem problem;
    switch (tryOpen(problem)) {
        case Outcome::Open:
            return;
        case Outcome::Unusable:
            report(fmt::format("cannot use {} ({}); nothing is kept in this run", m_file.string(), problem.reason));
            return;
        case Outcome::Damaged:
            break;
    }
    if (!moveAside(problem)) return;
    if (tryOpen(problem) != Outcome::Open)
        report(fmt::format("cannot create {} ({}); nothing is kept in this run", m_file.string(), problem.reason));
}

std::string SqliteStore::linkReason(const fs::path& file) {
    std::error_code ec;
    const fs::path target = fs::read_symlink(file, ec);
    return ec ? std::string("a symbolic link") : fmt::format("a symbolic link to {}", target.string());
}

bool SqliteStore::moveAside(const Problem& problem) {
    const fs::path target = freeAsideName(m_file, problem.why, m_clock.localNow());
    std::error_code ec;
    fs::rename(m_file, target, ec);
    if (ec) {
        report(fmt::format("{} is unusable ({}) and cannot be moved aside: {}; nothing is kept in this run",
                           m_file.string(), problem.reason, ec.message()));
        return false;
    }
    for (const auto suffix : sideFileSuffixes) {
        const fs::path side = m_file.string() + std::string(suffix);
        if (fs::exists(fs::symlink_status(side, ec))) fs::rename(side, target.string() + std::string(suffix), ec);
    }
    m_setAside = target;
    switch (problem.why) {
        case AsideReason::Unreadable:
            // Intact perhaps: kept whole, for a chmod and a move back to give it all back.
            report(fmt::format("{} cannot be opened by this user ({}); it is unreadable, not damaged: kept aside as "
                               "{}, starting empty. Give it mode 0600 and move it back to use it again",
                               m_file.string(), problem.reason, target.string()));
            break;
        case AsideReason::Link:
            report(fmt::format("{} is {}, which is not followed; the link is moved aside to {}, starting empty",
                               m_file.string(), problem.reason, target.string()));
            break;
        case AsideReason::NotAFile:
        case AsideReason::Corrupt:
            report(fmt::format("{} is unusable ({}); moved aside to {}, starting empty", m_file.string(),
                               problem.reason, target.string()));
            break;
    }
    return true;
}

bool SqliteStore::recover(const SQLite::Exception& error) {
    if (!isDamage(error.getErrorCode())) {
        report(fmt::format("{}: {}", m_file.string(), error.what()));
        return false;
    }
    m_db.reset();
    Problem problem{error.what(), AsideReason::Corrupt};
    if (!moveAside(problem)) return false;
    if (tryOpen(problem) == Outcome::Open) return true;
    report(fmt::format("cannot create {} ({}); nothing is kept in this run", m_file.string(), problem.reason));
    return false;
}

}  // namespace platform::desktop
