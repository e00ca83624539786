#pragma once
// Real directories, in a fresh folder of the fake's own that goes away with it: the quote
// database must be a file SQLite can open, so the fake keeps files on disk.

#include <filesystem>

#include "platform/directory_files.h"
#include "platform/fake/call_log.h"

namespace platform::fake {

class FakeFiles final : public Files {
public:
    // `resourceDir` empty: an empty "resources" folder inside the fake's own folder.
    FakeFiles(CallLog& log, std::filesystem::path resourceDir);
    ~FakeFiles() override;
    FakeFiles(const FakeFiles&) = delete;
    FakeFiles& operator=(const FakeFiles&) = delete;

    std::filesystem::path directory(Directory dir) const override { return m_files.directory(dir); }
    std::optional<std::filesystem::path> path(std::string_view name, Directory dir) const override {
        return m_files.path(name, dir);
    }
    std::optional<std::string> read(std::string_view name, Directory dir) override;
    bool write(std::string_view name, Directory dir, std::string_view bytes) override;
    bool remove(std::string_view name, Directory dir) override;
    bool exists(std::string_view name, Directory dir) override;

    const std::filesystem::path& root() const { return m_root; }
    void setWritesFail(bool fail) { m_writesFail = fail; }

private:
    CallLog& m_log;
    std::filesystem::path m_root;
    DirectoryFiles m_files;
    bool m_writesFail = false;
};

// A new folder under the system's temporary folder with an unpredictable name, mode 0700.
std::filesystem::path makeScratchFolder(const char* prefix);

}  // namespace platform::fake
