#pragma once
// The simulator's data folder holds the install's preferences, notifications and favourites:
// private to the user whoever creates it. A folder that another user owns, or that others may
// write into, could have been prepared to read or swap those files, so it is refused.

#include <filesystem>
#include <string>

namespace platform::desktop {

// Makes `dir` (with its parents) or takes the existing one, mode 0700. False, with a message
// for the user in `error`, when it is not a directory, not the user's own, or writable by others.
bool prepareDataDir(const std::filesystem::path& dir, std::string* error);

// Gives an existing store file mode 0600 (SQLite creates files by the umask, often 0644), or
// creates it empty with that mode. Its journals take the same mode from it.
void makePrivateFile(const std::filesystem::path& file);

}  // namespace platform::desktop
