/*
 * Works out where the app's files lie under a data folder and confirms that an install is there.
 * Paths are only composed and looked up; nothing is created.
 */
#include "tools/content_db/working_copy.h"

#include "platform/app_identity.h"
#include "services/quote_database.h"

#include <cstdlib>
#include <system_error>

namespace tools::content {

// A variable that is set but empty counts as unset. With no XDG_DATA_HOME and HOME=/home/u the
// result is /home/u/.local/share/velmora/android-phone; with neither, the temporary folder is the
// base.
std::filesystem::path defaultDataDir() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = std::filesystem::temp_directory_path();
    return base / "velmora" / "android-phone";
}

std::filesystem::path defaultResourceDir() { return platform::buildResourceDir(); }

// The app's own files object would make its folders on the spot; the tools must not.
std::filesystem::path workingCopyIn(const std::filesystem::path& dataDir) {
    return dataDir / "support" / std::string(services::installedDatabaseName);
}
std::filesystem::path documentsIn(const std::filesystem::path& dataDir) { return dataDir / "documents"; }

// The folder is checked before the file so that each case gets its own message. The documents
// folder is returned without a check, so callers cannot assume that it exists.
std::optional<AppFolders> appFolders(const std::filesystem::path& dataDir, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dataDir, ec)) {
        error = dataDir.string() + " is not a data folder of the app (no such folder)";
        return std::nullopt;
    }
    const auto workingCopy = workingCopyIn(dataDir);
    if (!std::filesystem::is_regular_file(workingCopy, ec)) {
        error = dataDir.string() + " is not a data folder of the app: it holds no working copy " +
                workingCopy.string() + " (start the app once on it, or give the right --data-dir)";
        return std::nullopt;
    }
    return AppFolders{workingCopy, documentsIn(dataDir)};
}

}  // namespace tools::content
