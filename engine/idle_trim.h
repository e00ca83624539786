#pragma once
// Pictures come and go by the megabyte while the screen moves (a text at each size of a gesture, a
// photo after another). Freed memory is kept by the allocator so that the next picture reuses its
// pages instead of faulting fresh ones in, which costs more than drawing it; once the screen has
// been still for a while, what is free goes back to the system in one go.

#include <functional>

namespace engine {

class IdleTrim {
public:
    // Half a second still: what the screen does not show goes. Two seconds: the pictures kept
    // for the next cross-fade go too (a person moving on from a screen does it sooner).
    static constexpr double kStillMs = 500;
    static constexpr double kLongStillMs = 2000;

    IdleTrim(double stillMs, std::function<void()> release);

    // Once a frame: the app clock, and whether the frame changes what is on screen.
    void onFrame(double nowMs, bool changed);
    int releases() const { return m_releases; }

private:
    double m_stillMs;
    std::function<void()> m_release;
    double m_lastChange = 0;
    bool m_released = false;
    int m_releases = 0;
};

// Hands the allocator's free memory back to the system (nothing where the C library cannot).
void releaseFreeMemory();
// Keeps pictures of up to a few megabytes on the allocator's heap (see IdleTrim); called once at
// start.
void keepFreedMemoryForReuse();

}  // namespace engine
