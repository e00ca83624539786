/*
 * Works out the default folders and, for a given data folder, asks the app's own classes where the
 * database and documents lie, so the tools and the app agree on the paths.
 */
#include "tools/content_db/working_copy.h"

#include "platform/app_identity.h"
#include "platform/directory_files.h"
#include "services/quote_database.h"

#include <cstdlib>
#include <system_error>

namespace tools::content {

std::filesystem::path defaultDataDir() {
    std::filesystem::path base;
    // A variable that is set but empty counts as unset. With neither variable usable, the
    // temporary folder is the base.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = std::filesystem::temp_directory_path();
    return base / "velmora" / "android-phone";
}

std::filesystem::path defaultResourceDir() { return platform::buildResourceDir(); }

std::optional<AppFolders> appFolders(const std::filesystem::path& resourceDir, const std::filesystem::path& dataDir,
                                     std::string& error) {
    std::error_code ec;
    // This check comes before DirectoryFiles is constructed, so a wrong path is refused before the
    // app's classes see it.
    if (!std::filesystem::is_directory(dataDir, ec)) {
        error = dataDir.string() + " is not a data folder of the app";
        return std::nullopt;
    }
    platform::DirectoryFiles files(resourceDir, dataDir);
    const services::QuoteDatabase quotes(files, {});
    return AppFolders{quotes.pathDB(), files.directory(platform::Directory::Documents)};
}

}  // namespace tools::content
