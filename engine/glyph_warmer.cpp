#include "engine/glyph_warmer.h"

#include "engine/glyph_load.h"

#include FT_SIZES_H

#include <map>

namespace engine {

bool GlyphWarmer::available() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

GlyphWarmer::~GlyphWarmer() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_requests.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void GlyphWarmer::request(std::string file, std::vector<int> pixelSizes, std::vector<std::uint32_t> glyphs) {
    if (!available() || pixelSizes.empty() || glyphs.empty()) return;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(Request{std::move(file), std::move(pixelSizes), std::move(glyphs)});
        if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_one();
}

std::vector<WarmedSize> GlyphWarmer::take() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_done, {});
}

void GlyphWarmer::wait() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_requests.empty() && !m_busy; });
}

// The thread's own FreeType library and faces: FreeType objects are not shared between threads.
void GlyphWarmer::run() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
    std::map<std::string, FT_Face> faces;
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stop || !m_requests.empty(); });
        if (m_stop) break;
        // One size of the first request, which then goes to the back of the queue: requests
        // made together (a quote and its author) are measured size by size, side by side.
        Request r = std::move(m_requests.front());
        m_requests.pop_front();
        const int px = r.pixelSizes.front();
        m_busy = true;
        lock.unlock();

        FT_Face& face = faces[r.file];
        if (!face && library && FT_New_Face(library, r.file.c_str(), 0, &face) != 0) face = nullptr;
        FT_Size size = nullptr;
        if (face && FT_New_Size(face, &size) == 0) {
            FT_Activate_Size(size);
            if (glyphload::setSize(face, px)) {
                const bool fromLoad = glyphload::advanceFromLoad(face);
                WarmedSize w{r.file, px, glyphload::setup(face), {}};
                w.glyphs.reserve(r.glyphs.size());
                for (const std::uint32_t g : r.glyphs) {
                    GlyphMeasure m;
                    glyphload::measure(face, g, fromLoad, m);
                    if (!m.hasAdvance) {
                        m.advance = glyphload::advance(face, g);
                        m.hasAdvance = true;
                    }
                    w.glyphs.emplace_back(g, m);
                }
                // Handed over as soon as it is measured: a loop laying a text out at one size
                // after another takes it in at its next step.
                std::lock_guard done(m_mutex);
                m_done.push_back(std::move(w));
            }
            FT_Done_Size(size);
        }
        r.pixelSizes.erase(r.pixelSizes.begin());

        lock.lock();
        m_busy = false;
        if (!r.pixelSizes.empty() && !m_stop) m_requests.push_back(std::move(r));
        if (m_requests.empty()) {
            // Nothing more to measure: the faces go until asked again.
            for (auto& [file, f] : faces)
                if (f) FT_Done_Face(f);
            faces.clear();
            m_idle.notify_all();
        }
    }
    lock.unlock();
    for (auto& [file, f] : faces)
        if (f) FT_Done_Face(f);
    if (library) FT_Done_FreeType(library);
}

}  // namespace engine
