#include "platform/desktop/sqlite_store.h"

#include "platform/desktop/data_dir.h"

#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <fmt/format.h>

namespace platform::desktop {
namespace fs = std::filesystem;
namespace {

// The files SQLite keeps beside a database while a write is under way or was cut off. They
// belong to the damaged file: left behind, a hot journal would be played into the new one.
constexpr std::string_view sideFileSuffixes[] = {"-journal", "-wal", "-shm"};

bool isDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

}  // namespace

fs::path setAsideName(const fs::path& file, const LocalTime& when) {
    return fs::path(fmt::format("{}.corrupt-{:04}{:02}{:02}-{:02}{:02}{:02}", file.string(), when.year, when.month,
                                when.day, when.hour, when.minute, when.second));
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

SqliteStore::Outcome SqliteStore::tryOpen(std::string& reason) {
    std::unique_ptr<SQLite::Database> db;
    makePrivateFile(m_file);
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
    std::string reason;
    switch (tryOpen(reason)) {
        case Outcome::Open:
            return;
        case Outcome::Unusable:
            report(fmt::format("cannot use {} ({}); nothing is kept in this run", m_file.string(), reason));
            return;
        case Outcome::Damaged:
            break;
    }
    if (!moveAside(reason)) return;
    if (tryOpen(reason) != Outcome::Open)
        report(fmt::format("cannot create {} ({}); nothing is kept in this run", m_file.string(), reason));
}

bool SqliteStore::moveAside(const std::string& reason) {
    const fs::path base = setAsideName(m_file, m_clock.localNow());
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = fs::path(base.string() + fmt::format("-{}", n));
    fs::rename(m_file, target, ec);
    if (ec) {
        report(fmt::format("{} is unusable ({}) and cannot be moved aside: {}; nothing is kept in this run",
                           m_file.string(), reason, ec.message()));
        return false;
    }
    for (const auto suffix : sideFileSuffixes) {
        const fs::path side = m_file.string() + std::string(suffix);
        if (fs::exists(fs::symlink_status(side, ec))) fs::rename(side, target.string() + std::string(suffix), ec);
    }
    m_setAside = target;
    report(fmt::format("{} is unusable ({}); moved aside to {}, starting empty", m_file.string(), reason,
                       target.string()));
    return true;
}

bool SqliteStore::recover(const SQLite::Exception& error) {
    if (!isDamage(error.getErrorCode())) {
        report(fmt::format("{}: {}", m_file.string(), error.what()));
        return false;
    }
    m_db.reset();
    if (!moveAside(error.what())) return false;
    std::string reason;
    if (tryOpen(reason) == Outcome::Open) return true;
    report(fmt::format("cannot create {} ({}); nothing is kept in this run", m_file.string(), reason));
    return false;
}

}  // namespace platform::desktop
