#pragma once
// Per-frame timings of the run loop, for --stats: update (events, timers, tweens, scenes) and
// render (compositing a frame), in milliseconds. Each rendered frame is labelled with what was on
// the screen (a scene, or "A>B" while a cross-fade runs) and whether anything had changed since
// the frame before, so that forced redraws of a still screen do not pass for real frames.

#include <map>
#include <string>
#include <vector>

namespace engine {

struct Percentiles {
    double median = 0, p95 = 0, max = 0;
    std::size_t count = 0;
};

Percentiles percentiles(std::vector<double> samples);

class FrameStats {
public:
    void addUpdate(double ms) { m_update.push_back(ms); }
    // `changed`: the screen had changed since the last frame (a forced redraw of a still screen
    // is not). `label`: the scene shown, or "from>to" during a cross-fade.
    void addRender(double ms, bool changed = true, const std::string& label = {});
    Percentiles update() const { return percentiles(m_update); }
    Percentiles render() const { return percentiles(m_render); }
    Percentiles changedRender() const { return percentiles(m_changed); }
    // When the first frame was done, in ms since the process started; negative before it.
    double firstFrameMs() const { return m_firstFrameMs; }
    // Frames that changed the screen, for one label.
    Percentiles scene(const std::string& label) const;
    // Every timing, the changed frames per scene and fade, and the peak resident memory.
    std::string report() const;

private:
    struct PerLabel {
        std::vector<double> changed;
        std::size_t frames = 0;
        long peakKiB = 0;
    };
    std::vector<double> m_update, m_render, m_changed;
    std::map<std::string, PerLabel> m_labels;
    std::vector<std::string> m_order;  // labels in the order they first appeared
    double m_firstFrameMs = -1;
};

// Milliseconds since this process started (since the engine was loaded, to be exact).
double msSinceProcessStart();

// Peak resident set size of this process, in KiB.
long peakResidentKiB();
// Resident set size now, in KiB (0 where the system does not say).
long residentKiB();

}  // namespace engine
