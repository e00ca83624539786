#pragma once
// The simulator's data folder holds the install's preferences, notifications and favourites:
// private to the user whoever creates it. A folder that another user owns, or that others may
// write into, could have been prepared to read or swap those files, so it is refused.

#include <filesystem>
#include <string>

#include "platform/file_kind.h"

namespace platform::desktop {

// Makes `dir` (with its parents) or takes the existing one, mode 0700. False, with a message
// for the user in `error`, when it is not a directory, not the user's own, or writable by others.
bool prepareDataDir(const std::filesystem::path& dir, std::string* error);

// A store's file made ready for SQLite: created empty with mode 0600 when missing, given mode
// 0600 when it is the user's own regular file (SQLite creates files by the umask, often 0644;
// its journals take the mode from the file). Anything else is left exactly as it is and told
// in the answer: a link is never followed, a FIFO never waited on.
FileLook preparePrivateFile(const std::filesystem::path& file);

}  // namespace platform::desktop
