#pragma once
// Decoded images by path, kept for the life of the runtime. Paths are resource-relative (under
// the resource root) or absolute. Pictures made at run time (captures) can be registered under a
// name and then used like files. A file that cannot be loaded gives null, with one warning.

#include "engine/sdl_handles.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace engine {

class ImageLibrary {
public:
    explicit ImageLibrary(std::filesystem::path resourceDir);

    // ARGB8888, straight alpha.
    SurfacePtr load(const std::string& path);
    void put(const std::string& name, SurfacePtr surface);
    // Drops a cached file, e.g. after it was rewritten on disk.
    void forget(const std::string& path);
    std::filesystem::path resolve(const std::string& path) const;
    const std::filesystem::path& resourceDir() const { return m_root; }

private:
    std::filesystem::path m_root;
    std::map<std::string, SurfacePtr> m_cache;
    std::set<std::string> m_warned;
};

}  // namespace engine
