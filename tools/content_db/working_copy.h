#pragma once
// Where the tools find the app's own files on a desktop: the app's working copy of the quote
// database in a data folder laid out as the simulator lays it out, and the build's resources.

#include <filesystem>
#include <optional>
#include <string>

namespace tools::content {

// The simulator's data folder for its default phone: ${XDG_DATA_HOME:-~/.local/share}/velmora/android-phone.
std::filesystem::path defaultDataDir();

// The folder holding assets/ in this source build.
std::filesystem::path defaultResourceDir();

// The app's working copy of the quote database and its documents folder under a data folder,
// as the app lays them out.
std::filesystem::path workingCopyIn(const std::filesystem::path& dataDir);
std::filesystem::path documentsIn(const std::filesystem::path& dataDir);

struct AppFolders {
    std::filesystem::path workingCopy;  // "phrases.db" in the application-support directory
    std::filesystem::path documents;
};

// The app's folders under `dataDir`. Absent, with the reason in `error`, unless the working copy
// is there: the tools only ever work on an install the app made, and looking for one creates or
// changes nothing, so a mistyped path (or /var) is left exactly as it was.
std::optional<AppFolders> appFolders(const std::filesystem::path& dataDir, std::string& error);

}  // namespace tools::content
