#pragma once
// Decoded images by path. Paths are resource-relative (under the resource root) or absolute.
// Pictures made at run time (captures) can be registered under a name and then used like files;
// they stay until forgotten. Decoded files are shared while anything still holds them and, after
// that, kept only within a small byte budget, least recently used out: a photo is decoded again
// rather than kept for ever. A file that cannot be loaded gives null, with one warning.

#include "engine/sdl_handles.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <future>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace engine {

class ImageLibrary {
public:
    // 16 MiB of decoded pictures nobody holds: a handful of photos, so going back and forth
    // between two backgrounds decodes neither again.
    static constexpr std::size_t defaultBudget = 16u << 20;

    explicit ImageLibrary(std::filesystem::path resourceDir, std::size_t budgetBytes = defaultBudget);

    // ARGB8888, straight alpha.
    SurfacePtr load(const std::string& path);
    // The same without waiting: a file not decoded yet is decoded on a worker thread and null is
    // given (with `pending` set) until it is done, so a new photo costs its frame nothing.
    SurfacePtr loadOrRequest(const std::string& path, bool& pending);
    // Waits for every decode under way (a screenshot shows what the screen is about to show).
    void finishPending();
    bool hasPending() const { return !m_pending.empty(); }
    void put(const std::string& name, SurfacePtr surface);
    // Drops a cached file, e.g. after it was rewritten on disk, or came at last: it is read again.
    void forget(const std::string& path);
    // Where a file cannot be read (a photo still on its way to a browser page), the picture drawn
    // in its place until the file is forgotten; null where there is none (the file then warns).
    using StandIn = std::function<SurfacePtr(const std::string& path)>;
    void setStandIn(StandIn standIn) { m_standIn = std::move(standIn); }
    // The screen has been still a while: files nobody holds go (those shown stay shared).
    void releaseUnheld();
    std::filesystem::path resolve(const std::string& path) const;
    const std::filesystem::path& resourceDir() const { return m_root; }

    // Bytes of decoded files kept by the library itself (registered pictures not counted).
    std::size_t keptBytes() const { return m_recentBytes; }
    std::size_t decodes() const { return m_decodes; }

private:
    SurfacePtr findDecoded(const std::string& path);
    SurfacePtr adopt(const std::string& path, SurfacePtr decoded);
    void keep(const std::string& path, const SurfacePtr& surface);

    std::filesystem::path m_root;
    std::size_t m_budget;
    std::map<std::string, SurfacePtr> m_registered;
    // Every decoded file still alive somewhere (the renderer's pictures hold what is shown).
    std::unordered_map<std::string, std::weak_ptr<SDL_Surface>> m_alive;
    // The most recently used first, within the budget.
    std::list<std::pair<std::string, SurfacePtr>> m_recent;
    std::unordered_map<std::string, std::list<std::pair<std::string, SurfacePtr>>::iterator> m_recentIndex;
    std::size_t m_recentBytes = 0;
    std::size_t m_decodes = 0;
    std::unordered_map<std::string, std::future<SurfacePtr>> m_pending;
    std::set<std::string> m_warned;
    StandIn m_standIn;
};

}  // namespace engine
