/*
 * Both functions open the path without following a link in its last part, then check owner and
 * mode on the descriptor and change the mode through it, so what was checked is what gets changed
 * even if the name is swapped meanwhile. The folder must pass or the caller gets false and a
 * message; a file that cannot be tightened is only described in the returned `FileLook`.
 */
#include "platform/desktop/data_dir.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::desktop {
namespace fs = std::filesystem;

bool prepareDataDir(const fs::path& dir, std::string* error) {
    const auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    std::error_code ec;
    // An error here is not reported on its own, since the `mkdir` below then fails and gives the
    // message. Only the last folder is created with 0700; parents get the default mode.
    if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), ec);
    // `EEXIST` is no failure yet: the name may be a folder, a file or a link, and the checks on
    // the descriptor decide.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return fail(fmt::format("cannot create the data folder {}: {}", dir.string(), std::strerror(errno)));
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return fail(fmt::format("the data folder {} is not a directory (or is a link)", dir.string()));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return fail(fmt::format("cannot examine the data folder {}: {}", dir.string(), std::strerror(errno)));
    }
    if (st.st_uid != ::geteuid()) {
        ::close(fd);
        return fail(fmt::format("the data folder {} belongs to another user (uid {}); choose another --data-dir",
                                dir.string(), st.st_uid));
    }
    // Mode 0775 has the group write bit 0020 and is refused; 0755 has neither bit, passes, and is
    // narrowed to 0700 below.
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        ::close(fd);
        return fail(fmt::format("the data folder {} is writable by other users (mode {:04o}); make it private "
                                "(chmod 700) or choose another --data-dir",
                                dir.string(), st.st_mode & 07777));
    }
    // Readable by others only: an older run made it so. Nothing could be planted; close it.
    const bool ok = (st.st_mode & 07777) == 0700 || ::fchmod(fd, 0700) == 0;
    ::close(fd);
    if (!ok) return fail(fmt::format("cannot make the data folder {} private: {}", dir.string(), std::strerror(errno)));
    return true;
}

FileLook preparePrivateFile(const fs::path& file) {
    FileLook look = lookAt(file);
    if (look.kind == FileKind::Missing) {
        // With `O_EXCL` the call creates the file or fails, so it never opens something that
        // appeared after the first look.
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
        look = lookAt(file);  // made now, or something else took the name meanwhile
    }
    if (look.kind != FileKind::Regular || look.mode == 0600) return look;
    // `O_NONBLOCK` keeps the open from hanging if the name has become a FIFO since `lookAt`.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return look;
    struct stat st {};
    // The mode in the answer changes only once `fchmod` has succeeded; otherwise the caller sees
    // the mode found earlier.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && ::fchmod(fd, 0600) == 0)
        look.mode = 0600;
    ::close(fd);
    return look;
}

}  // namespace platform::desktop
