#pragma once
// Per-frame timings of the run loop, for --stats: update (events, timers, tweens, scenes) and
// render (compositing a frame), in milliseconds.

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
    void addRender(double ms) { m_render.push_back(ms); }
    Percentiles update() const { return percentiles(m_update); }
    Percentiles render() const { return percentiles(m_render); }
    // A few lines: both timings and the process's peak resident memory.
    std::string report() const;

private:
    std::vector<double> m_update, m_render;
};

// Peak resident set size of this process, in KiB.
long peakResidentKiB();

}  // namespace engine
