#pragma once
// A directory of this test process's own under the system's temporary directory, made on first
// use and removed at exit. Fixtures that name their folders after the test put them below it, so
// two runs of the same tests at once (two checkouts, a build and CI) never share a folder.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

inline const std::filesystem::path& processTempDir() {
    struct Dir {
        std::filesystem::path path;
        bool made = false;
        Dir() {
            std::string pattern = (std::filesystem::temp_directory_path() / "velmora-run-XXXXXX").string();
            made = mkdtemp(pattern.data()) != nullptr;
            path = made ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path();
        }
        ~Dir() {
            std::error_code ec;
            if (made) std::filesystem::remove_all(path, ec);
        }
    };
    static const Dir dir;
    return dir.path;
}

}  // namespace testsupport
