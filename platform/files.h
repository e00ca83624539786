#pragma once
// The app's directories and whole-file access to them.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Directory {
    Resource,            // the app's own files (assets/...), read-only
    ApplicationSupport,  // private, kept across updates: the installed quote database
    Documents,
    Temporary,  // private to the app, mode 0700
};

class Files {
public:
    virtual ~Files() = default;

    virtual std::filesystem::path directory(Directory dir) const = 0;
    // The full path of `name` in `dir`; absent when `name` is empty, absolute, or leads out of
    // `dir` through "..", so that no name can reach a file outside the app's directories.
    virtual std::optional<std::filesystem::path> path(std::string_view name, Directory dir) const = 0;

    virtual std::optional<std::string> read(std::string_view name, Directory dir) = 0;
    // Replaces the whole file at once: a reader sees the old content or the new, never a part.
    // False for the resource directory, which is read-only.
    virtual bool write(std::string_view name, Directory dir, std::string_view bytes) = 0;
    virtual bool remove(std::string_view name, Directory dir) = 0;  // false when there was no file
    virtual bool exists(std::string_view name, Directory dir) = 0;
};

}  // namespace platform
