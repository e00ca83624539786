#pragma once
// One SQLite file of the simulator's data folder, opened for a service. A file SQLite cannot use
// (not a database, damaged, holding tables of another shape, or one this user may not open) and
// anything else in its place (a folder, a FIFO, a symbolic link, which is never followed) is
// reported on the console for what it is, moved aside under a timestamped name that says why,
// and replaced by an empty one: the service then starts as on a new device instead of failing at
// every call, and nothing the user had is destroyed. Exceptions of SQLiteCpp stop here and in
// the services that use it; none goes further up.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>

#include "platform/console.h"
#include "platform/set_aside.h"
#include "platform/wall_clock.h"

namespace platform::desktop {

// How far a finished write must have got before it counts as done.
enum class Durability {
    // On the disk itself: survives a power cut.
    OnDisk,
    // Handed to the system: survives the app being killed at any moment, not a power cut. For a
    // store written many times a second, where waiting for the disk each time costs milliseconds.
    Handed,
};

struct StoreSchema {
    std::string_view create;  // makes the tables when they are missing
    std::string_view probe;   // fails to prepare when the tables have another shape
    Durability durability = Durability::OnDisk;
};

class SqliteStore {
public:
    SqliteStore(std::string service, std::filesystem::path file, StoreSchema schema, const WallClock& clock,
                Console console);

    // Null when the file cannot be used at all in this run (its folder is missing or locked).
    SQLite::Database* db() { return m_db.get(); }
    const std::filesystem::path& file() const { return m_file; }
    // Where the last unusable file went, if one was set aside.
    const std::optional<std::filesystem::path>& setAside() const { return m_setAside; }

    // To be called with what a statement threw. When it says the file is damaged, sets the file
    // aside and opens an empty one, and answers true: the caller may retry once.
    bool recover(const SQLite::Exception& error);
    void report(std::string_view line) const;

private:
    enum class Outcome { Open, Damaged, Unusable };
    struct Problem {
        std::string reason;
        AsideReason why = AsideReason::Corrupt;
    };
    Outcome tryOpen(Problem& problem);
    void open();
    bool moveAside(const Problem& problem);
    static std::string linkReason(const std::filesystem::path& file);

    std::string m_service;
    std::filesystem::path m_file;
    StoreSchema m_schema;
    const WallClock& m_clock;
    Console m_console;
    std::unique_ptr<SQLite::Database> m_db;
    std::optional<std::filesystem::path> m_setAside;
};

// "<file>.corrupt-YYYYMMDD-HHMMSS" at the given local time.
std::filesystem::path setAsideName(const std::filesystem::path& file, const LocalTime& when);

}  // namespace platform::desktop
