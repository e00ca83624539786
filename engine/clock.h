#pragma once
// The app's one clock, in milliseconds since the runtime started. Only the run loop advances it:
// by the real frame time in a window, by exact steps of 1000/60 ms headless and in tests. Timers,
// tweens and scene transitions read it and nothing else, so a run is repeatable.

#include <cstdint>

namespace engine {

inline constexpr double kFramesPerSecond = 60.0;
inline constexpr double kFrameMs = 1000.0 / kFramesPerSecond;

class Clock {
public:
    double now() const { return m_now; }
    std::uint64_t frame() const { return m_frames; }

    // One fixed step. The time is recomputed from the frame count so that steps never drift.
    void stepFrame() {
        ++m_frames;
        m_fixedFrames += 1;
        m_now = m_base + static_cast<double>(m_fixedFrames) * 1000.0 / kFramesPerSecond;
    }
    // A step of real time (window mode); later fixed steps continue from here.
    void advance(double ms) {
        ++m_frames;
        if (ms > 0) m_now += ms;
        m_base = m_now;
        m_fixedFrames = 0;
    }

private:
    double m_now = 0;
    double m_base = 0;
    std::uint64_t m_frames = 0;
    std::uint64_t m_fixedFrames = 0;
};

}  // namespace engine
