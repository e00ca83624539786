/*
 * A lookup tries what is already in memory before any decoding: registered pictures, then the
 * recently used list, then weak references to surfaces someone else still holds. Decoding happens
 * either on the calling thread or on a worker, and both ways end in adopt, which records the
 * result or the failure. Workers only run decode, which touches no member, so the maps have no
 * lock and the methods belong on one thread.
 */
#include "engine/image_library.h"

#include <SDL2/SDL_image.h>

#include <chrono>
#include <cstdio>

namespace engine {
namespace {
std::size_t surfaceBytes(const SDL_Surface& s) { return static_cast<std::size_t>(s.h) * static_cast<std::size_t>(s.pitch); }
}  // namespace

ImageLibrary::ImageLibrary(std::filesystem::path resourceDir, std::size_t budgetBytes)
    : m_root(std::move(resourceDir)), m_budget(budgetBytes) {}

std::filesystem::path ImageLibrary::resolve(const std::string& path) const {
    const std::filesystem::path p(path);
    return p.is_absolute() ? p : m_root / p;
}

namespace {
// Gives null when the file cannot be loaded.
SurfacePtr decode(const std::filesystem::path& file) {
    SurfacePtr result;
    if (SDL_Surface* raw = IMG_Load(file.c_str())) {
        result = adoptSurface(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_FreeSurface(raw);
    }
    return result;
}
}  // namespace

SurfacePtr ImageLibrary::findDecoded(const std::string& path) {
    if (auto it = m_registered.find(path); it != m_registered.end()) return it->second;
    if (auto it = m_recentIndex.find(path); it != m_recentIndex.end()) {
        // splice moves the node without invalidating iterators, so m_recentIndex stays right.
        m_recent.splice(m_recent.begin(), m_recent, it->second);
        return it->second->second;
    }
    if (auto it = m_alive.find(path); it != m_alive.end()) {
        if (SurfacePtr held = it->second.lock()) {
            // Dropped from the recent list but still held elsewhere: it is listed again without a
            // decode.
            keep(path, held);
            return held;
        }
    }
    return nullptr;
}

SurfacePtr ImageLibrary::adopt(const std::string& path, SurfacePtr decoded) {
    if (!decoded) {
        if (SurfacePtr standIn = m_standIn ? m_standIn(path) : nullptr) {
            m_alive[path] = standIn;
            keep(path, standIn);
            return standIn;
        }
        // Besides limiting the warning to one, this entry stops loadOrRequest from retrying until
        // forget clears it.
        if (m_warned.insert(path).second)
            std::fprintf(stderr, "engine: cannot load image %s: %s\n", path.c_str(), IMG_GetError());
        return nullptr;
    }
    ++m_decodes;
    std::erase_if(m_alive, [](const auto& kv) { return kv.second.expired(); });
    m_alive[path] = decoded;
    keep(path, decoded);
    return decoded;
}

SurfacePtr ImageLibrary::load(const std::string& path) {
    if (SurfacePtr found = findDecoded(path)) return found;
    if (auto it = m_pending.find(path); it != m_pending.end()) {
        // Blocks until the worker is done. A future gives its result once, so the entry goes with
        // it.
        SurfacePtr done = it->second.get();
        m_pending.erase(it);
        return adopt(path, std::move(done));
    }
    return adopt(path, decode(resolve(path)));
}

SurfacePtr ImageLibrary::loadOrRequest(const std::string& path, bool& pending) {
    pending = false;
    if (SurfacePtr found = findDecoded(path)) return found;
    auto it = m_pending.find(path);
    if (it == m_pending.end()) {
        if (m_warned.count(path)) return nullptr;  // failed before: not again on every frame
        // The async policy forces a thread; a deferred job would never become ready for the poll
        // below.
        m_pending.emplace(path, std::async(std::launch::async, decode, resolve(path)));
        pending = true;
        return nullptr;
    }
    if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        pending = true;
        return nullptr;
    }
    SurfacePtr done = it->second.get();
    m_pending.erase(it);
    return adopt(path, std::move(done));
}

void ImageLibrary::finishPending() {
    // Emptied first, so hasPending is already false while the results are adopted.
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (auto& [path, job] : pending) adopt(path, job.get());
}

// The path must not be in the list yet, or its bytes would count twice; callers come here only
// after a lookup missed it.
void ImageLibrary::keep(const std::string& path, const SurfacePtr& surface) {
    m_recent.emplace_front(path, surface);
    m_recentIndex[path] = m_recent.begin();
    m_recentBytes += surfaceBytes(*surface);
    // The newest stays even alone over the budget: it is about to be drawn.
    while (m_recentBytes > m_budget && m_recent.size() > 1) {
        auto& [oldPath, old] = m_recent.back();
        m_recentBytes -= surfaceBytes(*old);
        m_recentIndex.erase(oldPath);
        m_recent.pop_back();
    }
}

// m_alive is left alone, so surfaces still on screen are found again without decoding.
void ImageLibrary::releaseUnheld() {
    m_recent.clear();
    m_recentIndex.clear();
    m_recentBytes = 0;
}

void ImageLibrary::put(const std::string& name, SurfacePtr surface) {
    // Clears any cached file or running decode of that name, so neither can surface later.
    forget(name);
    m_registered[name] = std::move(surface);
}

void ImageLibrary::forget(const std::string& path) {
    if (auto it = m_pending.find(path); it != m_pending.end()) {
        // The worker's result is discarded, as it may come from the file's old contents.
        it->second.wait();
        m_pending.erase(it);
    }
    m_registered.erase(path);
    m_alive.erase(path);
    m_warned.erase(path);
    if (auto it = m_recentIndex.find(path); it != m_recentIndex.end()) {
        m_recentBytes -= surfaceBytes(*it->second->second);
        m_recent.erase(it->second);
        m_recentIndex.erase(it);
    }
}

}  // namespace engine
