/*
 * Inspects and alters the files of an install directly, through SQLite and file streams rather
 * than the app's own classes. The database functions turn an error into a result (a message,
 * nullopt, false, or whatever was gathered so far), so a check can compare it instead of catching
 * exceptions. Databases are opened read-write, so even a query may change a file by rolling back
 * its journal; take bytesOf() first when the untouched content matters.
 */
#include "install_state.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace reliability {
namespace fs = std::filesystem;

namespace {
// Read-write, never created: a hot journal left by a kill is rolled back first, as the next
// start of the app would do, instead of failing a read-only open.
SQLite::Database openAsTheAppWould(const fs::path& file) { return SQLite::Database(file.string(), SQLite::OPEN_READWRITE); }
}  // namespace

// Returns the first row of the check, so of several problems one is reported. A failed open or
// query gives the exception's text, which is likewise not "ok".
std::string integrity(const fs::path& database) {
    try {
        SQLite::Database db = openAsTheAppWould(database);
        return db.execAndGet("PRAGMA integrity_check").getString();
    } catch (const std::exception& e) {
        return e.what();
    }
}

// A favourite is a row whose `favourites` column is 2. An empty list means none are marked;
// nullopt means an error, even one on a late row, which discards the ids already read.
std::optional<std::vector<std::int64_t>> favourites(const fs::path& database) {
    try {
        SQLite::Database db = openAsTheAppWould(database);
        SQLite::Statement s(db, "select id from tabla where favourites=2 order by id");
        std::vector<std::int64_t> ids;
        while (s.executeStep()) ids.push_back(s.getColumn(0).getInt64());
        return ids;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Each id has its own statement and its own try, so one bad page costs just the ids on it: with
// maxId 3 and id 2 unreadable, 1 and 3 can still be returned. Ids without a row are skipped, and a
// failed open gives an empty list.
std::vector<std::int64_t> readableFavourites(const fs::path& database, std::int64_t maxId) {
    std::vector<std::int64_t> ids;
    try {
        SQLite::Database db = openAsTheAppWould(database);
        for (std::int64_t id = 1; id <= maxId; ++id) {
            try {
                SQLite::Statement s(db, "select favourites from tabla where id=?");
                s.bind(1, id);
                if (s.executeStep() && s.getColumn(0).getInt64() == 2) ids.push_back(id);
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
    }
    return ids;
}

// Each update commits by itself, so after a failure the earlier ids stay marked although the
// result is false. An id with no row is not an error.
bool markFavourites(const fs::path& database, const std::vector<std::int64_t>& ids) {
    try {
        SQLite::Database db(database.string(), SQLite::OPEN_READWRITE);
        for (const auto id : ids) db.exec("update tabla set favourites=2 where id=" + std::to_string(id));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// An error ends the reading quietly: the map may be empty or partial. Numbers come back as text,
// an integer 2 as "2".
std::map<std::string, std::string> settingsRecord(const fs::path& preferences) {
    std::map<std::string, std::string> out;
    try {
        SQLite::Database db = openAsTheAppWould(preferences);
        SQLite::Statement s(db, "select key, value from preference where category='app'");
        while (s.executeStep()) out[s.getColumn(0).getString()] = s.getColumn(1).getString();
    } catch (const std::exception&) {
    }
    return out;
}

// Equal times are kept, one entry per row. As in settingsRecord, an error leaves what was read
// before it.
std::vector<std::int64_t> fireTimes(const fs::path& notifications) {
    std::vector<std::int64_t> out;
    try {
        SQLite::Database db = openAsTheAppWould(notifications);
        SQLite::Statement s(db, "select fire_time from notification order by fire_time");
        while (s.executeStep()) out.push_back(s.getColumn(0).getInt64());
    } catch (const std::exception&) {
    }
    return out;
}

std::vector<std::string> strayTempFiles(const fs::path& dataDir) {
    std::vector<std::string> out;
    std::error_code ec;
    // The error_code overloads keep a missing folder, or one that vanishes during the walk, from
    // throwing; the walk then stops with what it has.
    for (fs::recursive_directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Both marks are needed: ".a.db.tmp-x1" counts, "a.db.tmp-x1" does not.
        if (name.starts_with(".") && name.find(".tmp-") != std::string::npos) out.push_back(name);
        if (name == "phrases.db.upgrade") out.push_back(name);
    }
    // Directory order is unspecified, so sorting makes the result comparable.
    std::sort(out.begin(), out.end());
    return out;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Inverting changes every byte it touches, whatever its value (0x0F becomes 0xF0), and a second
// flip of the same range restores it.
void flip(const fs::path& file, std::uintmax_t at, std::size_t length) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    std::string bytes(length, '\0');
    f.seekg(static_cast<std::streamoff>(at));
    f.read(bytes.data(), static_cast<std::streamsize>(length));
    for (char& c : bytes) c = static_cast<char>(~c);
    // Reading moved the shared file position past the range, so go back to overwrite it in place.
    // A file stream also needs a seek between a read and a write.
    f.seekp(static_cast<std::streamoff>(at));
    f.write(bytes.data(), f.gcount() > 0 ? f.gcount() : 0);
}

}  // namespace reliability
