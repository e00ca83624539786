/*
 * Sorts a quote database file into one of four healths and salvages favourite ids from a file that
 * may be damaged. The check goes from cheap to costly: the kind of file, its size, then SQLite's
 * own answers, and the first failure fixes the verdict. The salvage opens the file separately and
 * trusts no earlier verdict, so it can run on a copy already found damaged. Nothing is shared
 * between calls, and SQLite's exceptions become a verdict or a shorter list.
 */
#include "services/database_check.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <set>

namespace services {
namespace fs = std::filesystem;

namespace {

// Opening a missing file read-write without SQLITE_OPEN_CREATE fails, which is what we want.
std::unique_ptr<SQLite::Database> openExisting(const fs::path& file, std::string& reason) {
    if (platform::lookAt(file).kind != platform::FileKind::Regular) {
        reason = "not a regular file that opens";
        return nullptr;
    }
    try {
        return std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE, 2000);
    } catch (const std::exception& e) {
        reason = e.what();
        return nullptr;
    }
}

// Errors that say the app may not have the file now, not that the file is bad.
bool keptOut(int code) {
    // SQLite keeps the primary code in the low byte of an extended one: SQLITE_READONLY_ROLLBACK
    // is 776, and 776 & 0xff gives 8, SQLITE_READONLY. Compared whole, the extended codes would
    // match none of these.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_PERM ||
           primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_AUTH;
}

}  // namespace

CopyVerdict checkCopy(const fs::path& file) {
    CopyVerdict verdict;
    const platform::FileLook look = platform::lookAt(file);
    verdict.kind = look.kind;
    switch (look.kind) {
        case platform::FileKind::Missing:
            verdict.reason = "no file";
            return verdict;
        // Refused becomes Unreadable, which callers leave in place. The kinds below become
        // Damaged, which lets a caller move them out of the way.
        case platform::FileKind::Refused:
            verdict.health = CopyHealth::Unreadable;
            verdict.reason = platform::describe(look);
            return verdict;
        case platform::FileKind::Link:
        case platform::FileKind::Folder:
        case platform::FileKind::Special:
            verdict.health = CopyHealth::Damaged;
            verdict.reason = platform::describe(look);
            return verdict;
        case platform::FileKind::Regular:
            break;
    }
    std::error_code ec;
    if (fs::file_size(file, ec) == 0 && !ec) {
        verdict.reason = "empty file";
        return verdict;
    }
    // Assumed from here on, so that an exception or a failed check below returns Damaged unless it
    // sets something else.
    verdict.health = CopyHealth::Damaged;
    std::unique_ptr<SQLite::Database> db;
    try {
        // The 2000 is the busy timeout in milliseconds: a short lock held by another program is
        // waited out before it counts as kept out.
        db = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE, 2000);
        SQLite::Statement check(*db, "PRAGMA quick_check");
        // A sound file answers with the single row "ok". Otherwise the rows describe faults, and
        // the first is enough for the reason.
        const std::string answer = check.executeStep() ? check.getColumn(0).getString() : "no answer";
        if (answer != "ok") {
            verdict.reason = "quick check: " + answer;
            return verdict;
        }
        if (!db->tableExists("tabla")) {
            verdict.health = CopyHealth::Missing;
            verdict.reason = "no table tabla";
            return verdict;
        }
        SQLite::Statement count(*db, "select count(*) from tabla");
        verdict.rows = count.executeStep() ? count.getColumn(0).getInt64() : 0;
        // A last column that is not `favourites` is a file of another shape.
        SQLite::Statement shape(*db, "select id, phrase, author, favourites from tabla limit 1");
        shape.executeStep();
    } catch (const SQLite::Exception& e) {
        verdict.reason = e.what();
        if (keptOut(e.getExtendedErrorCode())) verdict.health = CopyHealth::Unreadable;
        return verdict;
    } catch (const std::exception& e) {
        verdict.reason = e.what();
        return verdict;
    }
    // A sound table with no rows counts as Missing, not Damaged, so a rebuild does not keep the
    // empty copy aside.
    verdict.health = verdict.rows > 0 ? CopyHealth::Usable : CopyHealth::Missing;
    if (verdict.rows == 0) verdict.reason = "no quotes";
    return verdict;
}

// The set drops duplicates between scan and lookups and returns the ids in ascending order. An
// empty result means either no favourites or a file that could not be opened.
std::vector<std::int64_t> readableFavourites(const fs::path& file, std::int64_t maxId) {
    std::string reason;
    auto db = openExisting(file, reason);
    if (!db) return {};
    std::set<std::int64_t> found;
    bool complete = false;
    try {
        SQLite::Statement scan(*db, "select id from tabla where favourites=2");
        while (scan.executeStep()) found.insert(scan.getColumn(0).getInt64());
        complete = true;
    } catch (const std::exception&) {
    }
    if (!complete) {
        try {
            SQLite::Statement one(*db, "select favourites from tabla where id=?");
            // Ids above maxId are not looked up; they are returned only if the scan met them
            // before it failed.
            for (std::int64_t id = 1; id <= maxId; ++id) {
                try {
                    one.reset();
                    one.bind(1, id);
                    if (one.executeStep() && one.getColumn(0).getInt64() == 2) found.insert(id);
                } catch (const std::exception&) {
                    // This row sits behind the damage; the next may not.
                }
            }
        } catch (const std::exception&) {
            // Not even the lookup can be prepared: the scan's findings are all there is.
        }
    }
    return {found.begin(), found.end()};
}

std::vector<std::string> leftoversOf(const fs::path& dir, const std::string& name) {
    std::vector<std::string> out;
    const std::string prefix = "." + name + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        // Exactly six characters must follow the prefix. For "phrases.db.upgrade" the prefix has
        // 24, so a leftover's name has 30.
        if (file.size() == prefix.size() + 6 && file.starts_with(prefix)) out.push_back(file);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace services
