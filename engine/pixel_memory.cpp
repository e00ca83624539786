#include "engine/pixel_memory.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define VELMORA_PIXEL_BLOCKS 1
#endif

namespace engine {
namespace {

struct Original {
    SDL_malloc_func malloc = nullptr;
    SDL_calloc_func calloc = nullptr;
    SDL_realloc_func realloc = nullptr;
    SDL_free_func free = nullptr;
};

// The allocator SDL came with: every small block, and any made before this one was installed.
const Original& original() {
    static const Original o = [] {
        Original a;
        SDL_GetOriginalMemoryFunctions(&a.malloc, &a.calloc, &a.realloc, &a.free);
        return a;
    }();
    return o;
}

// SDL asks for a little more than a picture's pixels (alignment); a warm block serves any request
// up to this much smaller than itself.
constexpr std::size_t kSlack = 256u * 1024;

// Blocks warmed ahead are all zeros, as a fresh mapping would be.
struct Warm {
    void* data;
    std::size_t capacity;
    std::chrono::steady_clock::time_point made;
};

std::mutex g_lock;
std::unordered_map<void*, std::size_t> g_inUse;  // block -> capacity
std::deque<Warm> g_warm;                         // oldest first
std::size_t g_warmBytes = 0;

[[maybe_unused]] std::size_t pageRounded(std::size_t n) {
    constexpr std::size_t page = 4096;
    return (n + page - 1) / page * page;
}

#ifdef VELMORA_PIXEL_BLOCKS
void* mapBlock(std::size_t capacity) {
    void* p = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}
void unmapBlock(void* p, std::size_t capacity) { munmap(p, capacity); }
#endif

// Under the lock: a warm block fit for `size`, taken out of the pool.
[[maybe_unused]] bool takeWarm(std::size_t size, Warm& out) {
    const auto it = std::find_if(g_warm.begin(), g_warm.end(), [size](const Warm& w) {
        return w.capacity >= size && w.capacity - size <= kSlack;
    });
    if (it == g_warm.end()) return false;
    out = *it;
    g_warmBytes -= it->capacity;
    g_warm.erase(it);
    return true;
}

// Under the lock: keeps a block warm, the oldest going beyond the limit. Gives what must be unmapped.
[[maybe_unused]] std::deque<Warm> keepWarm(const Warm& w) {
    g_warm.push_back(w);
    g_warmBytes += w.capacity;
    std::deque<Warm> out;
    while (g_warmBytes > kWarmPixelBytesMax && !g_warm.empty()) {
        out.push_back(g_warm.front());
        g_warmBytes -= g_warm.front().capacity;
        g_warm.pop_front();
    }
    return out;
}

void unmapAll(const std::deque<Warm>& blocks) {
#ifdef VELMORA_PIXEL_BLOCKS
    for (const Warm& w : blocks) unmapBlock(w.data, w.capacity);
#else
    (void)blocks;
#endif
}

void* bigBlock(std::size_t size) {
#ifdef VELMORA_PIXEL_BLOCKS
    Warm w{};
    bool warm;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        warm = takeWarm(size, w);
        if (warm) g_inUse.emplace(w.data, w.capacity);
    }
    if (warm) return w.data;
    const std::size_t capacity = pageRounded(size);
    void* p = mapBlock(capacity);  // a fresh mapping reads as zeros
    if (!p) return nullptr;
    std::lock_guard<std::mutex> hold(g_lock);
    g_inUse.emplace(p, capacity);
    return p;
#else
    (void)size;
    return nullptr;
#endif
}

std::size_t capacityOf(const void* block) {
    std::lock_guard<std::mutex> hold(g_lock);
    const auto it = g_inUse.find(const_cast<void*>(block));
    return it == g_inUse.end() ? 0 : it->second;
}

}  // namespace

void* pixelMalloc(std::size_t size) {
    if (size >= kPixelBlockMin)
        if (void* p = bigBlock(size)) return p;
    return original().malloc(size);
}

void* pixelCalloc(std::size_t count, std::size_t size) {
    if (count > 0 && size > 0 && count <= SIZE_MAX / size && count * size >= kPixelBlockMin)
        if (void* p = bigBlock(count * size)) return p;
    return original().calloc(count, size);
}

void* pixelRealloc(void* block, std::size_t size) {
    if (!block) return pixelMalloc(size);
    const std::size_t had = capacityOf(block);
    if (had == 0) return original().realloc(block, size);  // the C library's, however big it grows
    if (size == 0) {
        pixelFree(block);
        return nullptr;
    }
    if (size <= had) return block;
    void* moved = pixelMalloc(size);
    if (!moved) return nullptr;  // the old block stays valid, as realloc promises
    std::memcpy(moved, block, had);
    pixelFree(block);
    return moved;
}

void pixelFree(void* block) {
    if (!block) return;
    std::size_t capacity = 0;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        if (const auto it = g_inUse.find(block); it != g_inUse.end()) {
            capacity = it->second;
            g_inUse.erase(it);
        }
    }
    // A freed block goes back at once: kept, it would add to the peak whenever pictures change.
#ifdef VELMORA_PIXEL_BLOCKS
    if (capacity > 0) {
        unmapBlock(block, capacity);
        return;
    }
#else
    (void)capacity;
#endif
    original().free(block);
}

bool isPixelBlock(const void* block) { return capacityOf(block) > 0; }

bool pixelBlocksHere() {
#ifdef VELMORA_PIXEL_BLOCKS
    return true;
#else
    return false;
#endif
}

void warmPixelBlock(int w, int h) {
#ifdef VELMORA_PIXEL_BLOCKS
    if (w <= 0 || h <= 0) return;
    // What SDL asks for a surface of that size: the pixels and a little for alignment.
    const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 + 128;
    if (size < kPixelBlockMin) return;
    const std::size_t capacity = pageRounded(size);
    void* p = mapBlock(capacity);
    if (!p) return;
    std::memset(p, 0, capacity);  // faults every page in, here rather than on the frame
    std::deque<Warm> drop;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        drop = keepWarm(Warm{p, capacity, std::chrono::steady_clock::now()});
    }
    unmapAll(drop);
#else
    (void)w;
    (void)h;
#endif
}

void releaseWarmPixelBlocks() {
    std::deque<Warm> drop;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        drop.swap(g_warm);
        g_warmBytes = 0;
    }
    unmapAll(drop);
}

void expireWarmPixelBlocks(double maxAgeMs) {
    const auto now = std::chrono::steady_clock::now();
    std::deque<Warm> drop;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        while (!g_warm.empty() &&
               std::chrono::duration<double, std::milli>(now - g_warm.front().made).count() >= maxAgeMs) {
            g_warmBytes -= g_warm.front().capacity;
            drop.push_back(g_warm.front());
            g_warm.pop_front();
        }
    }
    unmapAll(drop);
}

std::size_t warmPixelBytes() {
    std::lock_guard<std::mutex> hold(g_lock);
    return g_warmBytes;
}

void usePixelMemory() {
#ifdef VELMORA_PIXEL_BLOCKS
    static std::once_flag once;
    std::call_once(once, [] {
        original();
        SDL_SetMemoryFunctions(pixelMalloc, pixelCalloc, pixelRealloc, pixelFree);
    });
#endif
}

}  // namespace engine
