/*
 * Logs each read, write, remove and existence check, then hands it to a DirectoryFiles working
 * under a scratch folder. The folder is made when the object is constructed and deleted with its
 * contents on destruction. Looking up a directory or path is not logged.
 */
#include "platform/fake/fake_files.h"

#include <cstdlib>
#include <stdexcept>

#include <fmt/format.h>

namespace platform::fake {
namespace fs = std::filesystem;
namespace {

std::string_view directoryName(Directory dir) {
    switch (dir) {
        case Directory::Resource:
            return "resource";
        case Directory::ApplicationSupport:
            return "support";
        case Directory::Documents:
            return "documents";
        case Directory::Temporary:
            return "temporary";
    }
    return "?";
}

}  // namespace

fs::path makeScratchFolder(const char* prefix) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so the pattern then holds the real folder
    // name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder in " + pattern);
    return pattern;
}

// m_root is declared before m_files, so the scratch folder exists when the paths below it are
// built.
FakeFiles::FakeFiles(CallLog& log, fs::path resourceDir)
    : m_log(log),
      m_root(makeScratchFolder("velmora-fake")),
      m_files(resourceDir.empty() ? m_root / "resources" : std::move(resourceDir), m_root / "data") {
    std::error_code ec;
    // DirectoryFiles does not create its resource folder, so it is done here.
    fs::create_directories(m_files.directory(Directory::Resource), ec);
}

FakeFiles::~FakeFiles() {
    std::error_code ec;
    fs::remove_all(m_root, ec);
}

std::optional<std::string> FakeFiles::read(std::string_view name, Directory dir) {
    m_log.record("files", "read", fmt::format("{} {}", directoryName(dir), name));
    return m_files.read(name, dir);
}

bool FakeFiles::write(std::string_view name, Directory dir, std::string_view bytes) {
    m_log.record("files", "write", fmt::format("{} {} ({} bytes)", directoryName(dir), name, bytes.size()));
    // A forced failure is logged but leaves the disk untouched.
    return !m_writesFail && m_files.write(name, dir, bytes);
}

bool FakeFiles::remove(std::string_view name, Directory dir) {
    m_log.record("files", "remove", fmt::format("{} {}", directoryName(dir), name));
    return m_files.remove(name, dir);
}

bool FakeFiles::exists(std::string_view name, Directory dir) {
    m_log.record("files", "exists", fmt::format("{} {}", directoryName(dir), name));
    return m_files.exists(name, dir);
}

}  // namespace platform::fake
