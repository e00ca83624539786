#include "engine/idle_trim.h"

#include "engine/pixel_memory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

IdleTrim::IdleTrim(double stillMs, std::function<void()> release) : m_stillMs(stillMs), m_release(std::move(release)) {}

void IdleTrim::onFrame(double nowMs, bool changed) {
    if (changed) {
        m_lastChange = nowMs;
        m_released = false;
        return;
    }
    if (m_released || nowMs - m_lastChange < m_stillMs) return;
    m_released = true;
    ++m_releases;
    if (m_release) m_release();
}

void releaseFreeMemory() {
    releaseWarmPixelBlocks();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void keepFreedMemoryForReuse() {
#ifdef __GLIBC__
    // glibc would map each picture above 128 KiB on its own and unmap it when freed, so every new
    // one faults in fresh pages, and it trims the heap's top after every free. Up to 4 MiB (a
    // text at any size of the gesture, icons, thumbnails) pictures stay on the heap and reuse its
    // pages; photos and full-screen pictures (4 MiB and more, decoded on a worker thread, whose
    // heap would keep their holes) are still mapped and given back whole.
    constexpr int kBig = 4 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kBig);
    mallopt(M_TRIM_THRESHOLD, kBig);
    // Each worker thread (decodes, rasters, warming) would otherwise get an arena of its own, and
    // every arena keeps its own free memory: 15-20 MiB more at the peak and once settled. Workers
    // share one; they allocate a few big blocks, seldom at once.
    mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace engine
