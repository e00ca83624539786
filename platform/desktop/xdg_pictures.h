#pragma once
// The user's pictures folder as `xdg-user-dir PICTURES` finds it: XDG_PICTURES_DIR in
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), else ~/Pictures.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::desktop {

using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The value of XDG_PICTURES_DIR in the content of a user-dirs.dirs file: "$HOME/..." or an
// absolute path. Absent when the file names none, or names it in another form.
std::optional<std::filesystem::path> picturesDirFromUserDirs(std::string_view fileContent,
                                                             const std::filesystem::path& home);

std::filesystem::path xdgPicturesDir(const EnvironmentLookup& environment);
std::filesystem::path xdgPicturesDir();  // from the process environment

}  // namespace platform::desktop
