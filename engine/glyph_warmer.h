#pragma once
// Glyph measurements taken ahead, on a thread of their own, for sizes a text will be laid out at
// later (the sizes a fitting loop steps through): the same FreeType loads the glyph cache makes,
// on FreeType objects of the thread's own, handed over for the cache to take in when it next
// looks a size up. In the browser, which has no threads for it, nothing is taken ahead and the
// cache measures as it goes.

#include "engine/glyph_cache.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// One size measured ahead.
struct WarmedSize {
    std::string file;
    int pixelSize = 0;
    SizeSetup setup;
    std::vector<std::pair<std::uint32_t, GlyphMeasure>> glyphs;
};

class GlyphWarmer {
public:
    // Whether this build measures ahead (it has threads).
    static bool available();

    GlyphWarmer() = default;
    ~GlyphWarmer();
    GlyphWarmer(const GlyphWarmer&) = delete;
    GlyphWarmer& operator=(const GlyphWarmer&) = delete;

    // Queues `glyphs` of `file` at each of `pixelSizes`; does nothing where not available.
    void request(std::string file, std::vector<int> pixelSizes, std::vector<std::uint32_t> glyphs);
    // The sizes measured since the last call.
    std::vector<WarmedSize> take();
    // Returns once every request so far is measured (for tests and benchmarks).
    void wait();

private:
    struct Request {
        std::string file;
        std::vector<int> pixelSizes;
        std::vector<std::uint32_t> glyphs;
    };
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Request> m_requests;
    std::vector<WarmedSize> m_done;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace engine
