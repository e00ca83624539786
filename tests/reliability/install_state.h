#pragma once
// What the checks read from one install's data folder, straight from the files, as a person
// with the folder would see it: favourites, the settings record, pending reminders, leftovers.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace reliability {

struct InstallFiles {
    std::filesystem::path dataDir;
    std::filesystem::path support() const { return dataDir / "support"; }
    std::filesystem::path installed() const { return support() / "phrases.db"; }
    std::filesystem::path preferences() const { return dataDir / "preferences.db"; }
    std::filesystem::path notifications() const { return dataDir / "notifications.db"; }
};

// "ok", or what the check or the open said.
std::string integrity(const std::filesystem::path& database);
// Favourite ids of an installed copy, or nothing when it cannot be read at all.
std::optional<std::vector<std::int64_t>> favourites(const std::filesystem::path& database);
// Each id of 1…`maxId` looked up alone: every favourite that can still be read.
std::vector<std::int64_t> readableFavourites(const std::filesystem::path& database, std::int64_t maxId);
bool markFavourites(const std::filesystem::path& database, const std::vector<std::int64_t>& ids);

// The "app" category of the preference store, as key → text of the value.
std::map<std::string, std::string> settingsRecord(const std::filesystem::path& preferences);
// Fire times of every notification in the store, soonest first.
std::vector<std::int64_t> fireTimes(const std::filesystem::path& notifications);
// Files of the data folder (any depth) that an interrupted write leaves: ".NAME.tmp-XXXXXX".
std::vector<std::string> strayTempFiles(const std::filesystem::path& dataDir);

// The whole content of a file ("" when it cannot be read).
std::string bytesOf(const std::filesystem::path& file);
// Inverts `length` bytes from `at`, as a bad sector or a stray write does.
void flip(const std::filesystem::path& file, std::uintmax_t at, std::size_t length);

}  // namespace reliability
