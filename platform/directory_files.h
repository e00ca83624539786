#pragma once
// Files in real directories: the resource folder (the one holding assets/) and, under a data
// folder, "support", "documents" and "tmp". The desktop uses it on the simulator's data
// folder, the fake on a fresh folder of its own. A symbolic link found in the place of one of
// the three is never followed: "support" and "documents" get a folder of their own (the link is
// moved aside with a console line), "tmp" is refused.

#include <filesystem>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/wall_clock.h"

namespace platform {

class DirectoryFiles final : public Files {
public:
    // `clock` names what is moved aside; the machine's when none is given.
    DirectoryFiles(std::filesystem::path resourceDir, const std::filesystem::path& dataDir, Console console = {},
                   const WallClock* clock = nullptr);

    std::filesystem::path directory(Directory dir) const override;
    std::optional<std::filesystem::path> path(std::string_view name, Directory dir) const override;
    std::optional<std::string> read(std::string_view name, Directory dir) override;
    bool write(std::string_view name, Directory dir, std::string_view bytes) override;
    bool remove(std::string_view name, Directory dir) override;
    bool exists(std::string_view name, Directory dir) override;

private:
    void report(const std::string& line) const;
    void moveLinkAside(const std::filesystem::path& dir, const WallClock& clock);

    std::filesystem::path m_resource;
    std::filesystem::path m_support;
    std::filesystem::path m_documents;
    std::filesystem::path m_temporary;
    Console m_console;
};

// Creates `dir` (and its parents) and makes sure it is a real directory, not a link, with mode
// 0700, whatever the umask or the mode it had. False, with the reason in `error`, otherwise.
bool makePrivateDirectory(const std::filesystem::path& dir, std::string* error = nullptr);

}  // namespace platform
