/*
 * Maps a name plus one of four base folders to a real file, and reads, writes, removes or tests it
 * there. The constructor prepares the three writable folders first, reporting problems to the
 * console instead of throwing them. Afterwards each file operation goes through `path`, which
 * refuses names that could leave the base folder, so a refused name yields an empty or false
 * result before the disk is touched. Writing and removing also refuse the resource folder.
 */
#include "platform/directory_files.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/file_kind.h"
#include "platform/set_aside.h"

namespace platform {
namespace fs = std::filesystem;

bool makePrivateDirectory(const fs::path& dir, std::string* error) {
    std::error_code ec;
    if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), ec);
    // An existing entry is accepted for now; the open and the checks below decide whether it is
    // usable. Errors creating the parents are ignored above because they make this call fail too.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        if (error) *error = "cannot create " + dir.string() + ": " + std::strerror(errno);
        return false;
    }
    // Opened without following a link, so that a link planted at this name is refused rather
    // than its target being made the app's temporary folder.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = dir.string() + " is not a directory: " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Checked through the open descriptor rather than the name, so the folder examined is the very
    // one whose mode is changed.
    bool ok = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid();
    // The umask can only take bits away from mkdir's 0700, and an older folder may have any mode.
    // The mask covers the special bits too: 01700 is reset to 0700.
    if (ok && (st.st_mode & 07777) != 0700) ok = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    if (!ok && error) *error = "cannot make " + dir.string() + " private to this user";
    return ok;
}

DirectoryFiles::DirectoryFiles(fs::path resourceDir, const fs::path& dataDir, Console console, const WallClock* clock)
    : m_resource(std::move(resourceDir)),
      m_support(dataDir / "support"),
      m_documents(dataDir / "documents"),
      m_temporary(dataDir / "tmp"),
      m_console(std::move(console)) {
    std::error_code ec;
    // True only when the folder was newly made, so the mode of an existing data folder is left
    // alone.
    if (fs::create_directories(dataDir, ec)) fs::permissions(dataDir, fs::perms::owner_all, ec);
    const SystemWallClock machine;
    for (const auto* dir : {&m_support, &m_documents}) {
        // Followed, a link would make the app keep its database wherever it points.
        if (lookAt(*dir).kind == FileKind::Link) moveLinkAside(*dir, clock ? *clock : machine);
        fs::create_directories(*dir, ec);
        if (ec) report("files: cannot create " + dir->string() + ": " + ec.message());
    }
    std::string error;
    if (!makePrivateDirectory(m_temporary, &error)) report("files: temporary directory unusable: " + error);
}

void DirectoryFiles::report(const std::string& line) const {
    if (m_console) m_console(line);
}

void DirectoryFiles::moveLinkAside(const fs::path& dir, const WallClock& clock) {
    std::error_code ec;
    // Read before the rename, and only for the console line; if it fails, the line just omits the
    // target.
    const fs::path target = fs::read_symlink(dir, ec);
    const std::string to = ec ? std::string() : " to " + target.string();
    const fs::path aside = freeAsideName(dir, AsideReason::Link, clock.localNow());
    // Renaming acts on the link itself, so its target stays untouched.
    fs::rename(dir, aside, ec);
    if (ec)
        report("files: " + dir.string() + " is a symbolic link" + to + " and cannot be moved aside: " + ec.message());
    else
        report("files: " + dir.string() + " is a symbolic link" + to + ", which is not followed; moved aside to " +
               aside.string() + ", a folder of the app's own takes its place");
}

fs::path DirectoryFiles::directory(Directory dir) const {
    switch (dir) {
        case Directory::Resource:
            return m_resource;
        case Directory::ApplicationSupport:
            return m_support;
        case Directory::Documents:
            return m_documents;
        case Directory::Temporary:
            return m_temporary;
    }
    return m_temporary;
}

std::optional<fs::path> DirectoryFiles::path(std::string_view name, Directory dir) const {
    if (name.empty()) return std::nullopt;
    const fs::path relative(name);
    if (relative.has_root_path()) return std::nullopt;
    // Compares whole components: "a/../b" is refused even though it would stay inside, while
    // "a..b" is an ordinary name.
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    return (directory(dir) / relative).lexically_normal();
}

std::optional<std::string> DirectoryFiles::read(std::string_view name, Directory dir) {
    const auto file = path(name, dir);
    return file ? readWholeFile(*file) : std::nullopt;
}

bool DirectoryFiles::write(std::string_view name, Directory dir, std::string_view bytes) {
    const auto file = path(name, dir);
    if (!file || dir == Directory::Resource) return false;
    std::error_code ec;
    fs::create_directories(file->parent_path(), ec);
    std::string error;
    if (writeFileAtomically(*file, bytes, &error)) return true;
    report("files: " + error);
    return false;
}

bool DirectoryFiles::remove(std::string_view name, Directory dir) {
    const auto file = path(name, dir);
    if (!file || dir == Directory::Resource) return false;
    std::error_code ec;
    // Does not follow links, so a link to a folder is removed as a link, while a real folder is
    // refused.
    const auto status = fs::symlink_status(*file, ec);
    if (ec || fs::is_directory(status)) return false;
    return fs::remove(*file, ec);
}

bool DirectoryFiles::exists(std::string_view name, Directory dir) {
    const auto file = path(name, dir);
    std::error_code ec;
    // Follows links: one leading to a regular file counts, a folder does not.
    return file && fs::is_regular_file(*file, ec);
}

}  // namespace platform
