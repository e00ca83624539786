#pragma once
// What stands at a file's name, looked at the way a store must before it opens the name: without
// following a symbolic link (a link planted there would make the app write wherever it points)
// and without blocking (opening a FIFO waits for a writer that never comes). A regular file is
// also tried for reading and writing, so that one the user cannot open (its mode, another
// owner) is told from one that is damaged: the first is intact and must not be replaced.

#include <filesystem>
#include <string>

namespace platform {

enum class FileKind {
    Missing,
    Regular,  // a regular file that opens for reading and writing
    Refused,  // a regular file that does not open for reading and writing: see `error`
    Link,     // a symbolic link, whatever it points to
    Folder,
    Special,  // a FIFO, a socket or a device
};

struct FileLook {
    FileKind kind = FileKind::Missing;
    int error = 0;      // errno of the refused open (EACCES for a mode that keeps this user out)
    unsigned mode = 0;  // the permission bits, for what the console says
    bool isRegularFile() const { return kind == FileKind::Regular || kind == FileKind::Refused; }
};

FileLook lookAt(const std::filesystem::path& file);

// For the console: "a symbolic link", "a folder", "a FIFO, socket or device", or for a refused
// file the reason with its mode ("Permission denied, mode 0000"). Empty for a usable or missing one.
std::string describe(const FileLook& look);

}  // namespace platform
