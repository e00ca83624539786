#include "services/clean_end.h"

#include "platform/file_kind.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include <fstream>
#include <optional>
#include <string>

namespace services {
namespace fs = std::filesystem;
using platform::Directory;

namespace {

std::string recordName(const fs::path& database) { return database.filename().string() + ".clean"; }

// Size, time of the last change, and the header's change counter and page count; nothing for a
// name that holds no regular file this user may read and write (a link is not followed).
std::optional<std::string> fingerprint(const fs::path& database) {
    if (platform::lookAt(database).kind != platform::FileKind::Regular) return std::nullopt;
    std::error_code ec;
    const auto size = fs::file_size(database, ec);
    if (ec) return std::nullopt;
    const auto changed = fs::last_write_time(database, ec);
    if (ec) return std::nullopt;
    std::ifstream in(database, std::ios::binary);
    char header[32] = {};
    if (!in.read(header, sizeof header)) return std::nullopt;
    std::string counters;
    for (std::size_t i = 24; i < sizeof header; ++i) counters += fmt::format("{:02x}", static_cast<unsigned char>(header[i]));
    return fmt::format("clean {} {} {}\n", size, changed.time_since_epoch().count(), counters);
}

bool journalBeside(const fs::path& database) {
    std::error_code ec;
    for (const char* suffix : {"-journal", "-wal"})
        if (fs::exists(fs::path(database.string() + suffix), ec)) return true;
    return false;
}

// Opens for writing, as the run will, and reads one row of the table the app needs.
bool opensWithAQuote(const fs::path& database) {
    if (platform::lookAt(database).kind != platform::FileKind::Regular) return false;
    try {
        SQLite::Database db(database.string(), SQLite::OPEN_READWRITE);
        SQLite::Statement row(db, "SELECT id, phrase, author, favourites FROM tabla LIMIT 1");
        return row.executeStep();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

StartCheck checkAtStart(platform::Files& files, const fs::path& database, bool checkedInThisRun) {
    const std::string name = recordName(database);
    for (const auto& leftover : leftoversOf(files.directory(Directory::ApplicationSupport), name))
        files.remove(leftover, Directory::ApplicationSupport);
    const auto record = files.read(name, Directory::ApplicationSupport);
    files.remove(name, Directory::ApplicationSupport);
    const bool unchanged = checkedInThisRun || (record && *record == fingerprint(database));
    if (unchanged && !journalBeside(database) && opensWithAQuote(database)) {
        StartCheck glance;
        glance.verdict.health = CopyHealth::Usable;  // its rows are not counted: nothing reads them then
        return glance;
    }
    return {checkCopy(database), true};
}

void recordCleanEnd(platform::Files& files, const fs::path& database) {
    if (const auto print = fingerprint(database)) files.write(recordName(database), Directory::ApplicationSupport, *print);
    else forgetCleanEnd(files, database);
}

void forgetCleanEnd(platform::Files& files, const fs::path& database) {
    files.remove(recordName(database), Directory::ApplicationSupport);
}

}  // namespace services
