/*
 * Classifies what stands at a path in two steps: an lstat that sorts out links, folders and
 * special files, then, for a regular file, a trial open whose descriptor is checked again and
 * closed.
 */
#include "platform/file_kind.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileLook lookAt(const std::filesystem::path& file) {
    FileLook look;
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
        look.kind = FileKind::Missing;
        look.error = errno;
        return look;
    }
    // Drops the file type bits: 0100644 becomes 0644.
    look.mode = st.st_mode & 07777;
    if (S_ISLNK(st.st_mode)) look.kind = FileKind::Link;
    else if (S_ISDIR(st.st_mode)) look.kind = FileKind::Folder;
    else if (!S_ISREG(st.st_mode)) look.kind = FileKind::Special;
    // Missing is still the initial value here, so it means that no test above matched: a regular
    // file, which goes on to the trial open.
    if (look.kind != FileKind::Missing) return look;

    // O_NOFOLLOW makes a link fail with ELOOP, which the branch below relies on; O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        look.error = errno;
        // Swapped for a link since the look above.
        look.kind = look.error == ELOOP ? FileKind::Link : FileKind::Refused;
        return look;
    }
    // Swapped for something else since the look above: what the open found counts.
    if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) look.kind = S_ISDIR(st.st_mode) ? FileKind::Folder : FileKind::Special;
    else look.kind = FileKind::Regular;
    ::close(fd);
    return look;
}

std::string describe(const FileLook& look) {
    switch (look.kind) {
        case FileKind::Missing:
        case FileKind::Regular: return {};
        case FileKind::Refused: return fmt::format("{}, mode {:04o}", std::strerror(look.error), look.mode);
        case FileKind::Link: return "a symbolic link";
        case FileKind::Folder: return "a folder";
        case FileKind::Special: return "a FIFO, socket or device, not a regular file";
    }
    return {};
}

}  // namespace platform
