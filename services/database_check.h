#pragma once
// Checks of a quote database file that never create or change it: whether it can serve the app,
// which favourites can still be read from it, and which leftovers of an interrupted install or
// upgrade lie beside it. Every SQLite error stops here as a value.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_kind.h"

namespace services {

enum class CopyHealth {
    Usable,      // opens, passes the quick check and holds quotes
    Missing,     // no file, an empty file, or no quotes in it: nothing to keep
    Damaged,     // something is there but cannot serve: favourites may still be readable
    Unreadable,  // a file this user may not open (its mode, its owner) or another program holds
                 // locked: intact perhaps, so never replaced
};

struct CopyVerdict {
    CopyHealth health = CopyHealth::Missing;
    std::string reason;  // for the console when not usable
    std::int64_t rows = 0;
    platform::FileKind kind = platform::FileKind::Missing;  // what stands at the name
};

// Looks at what stands at `file` without following a link or opening a FIFO; a regular file is
// opened read-write without creating it (so that a hot journal is rolled back, as any later open
// would), checked with "PRAGMA quick_check" and `tabla` counted.
CopyVerdict checkCopy(const std::filesystem::path& file);

// Every favourite id that can still be read from a regular file (never through a link). A
// damaged page stops a plain scan part-way, so after a failed scan each id in 1…`maxId` is looked
// up on its own, past the damage.
std::vector<std::int64_t> readableFavourites(const std::filesystem::path& file, std::int64_t maxId);

// Names of files in `dir` that an interrupted write of `name` leaves behind: the hidden
// ".NAME.tmp-XXXXXX" of a whole-file write. `name`'s own SQLite journal is not among them: it
// holds a cut-off update that SQLite must roll back.
std::vector<std::string> leftoversOf(const std::filesystem::path& dir, const std::string& name);

}  // namespace services
