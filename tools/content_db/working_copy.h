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

struct AppFolders {
    std::filesystem::path workingCopy;  // "phrases.db" in the application-support directory
    std::filesystem::path documents;
};

// The app's folders under `dataDir`, as the app itself computes them. Absent, with the reason
// in `error`, when `dataDir` is no folder: a mistyped path must not grow a new install.
std::optional<AppFolders> appFolders(const std::filesystem::path& resourceDir, const std::filesystem::path& dataDir,
                                     std::string& error);

}  // namespace tools::content
