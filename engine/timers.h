#pragma once
// Timers that run off the app's Clock only.
//
// performWithDelay(ms, fn, iterations) fires fn after ms, `iterations` times (0 or less: forever),
// ms apart. A timer fires at most once per update; the time by which it overshot its due time is
// carried into the next period, so a repeating timer keeps its long-run rate. When it falls behind
// by whole periods (a long frame), the missed periods are dropped rather than fired in a burst.
// pause() keeps the time left and resume() restarts from it. A timer guarded by a weak pointer is
// dropped silently once the guarded object is gone, so a callback never runs for a dead owner.
// Timers created inside a callback are first considered at the next update.

#include "engine/clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

struct TimerHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TimerHandle&) const = default;
};

struct TimerEvent {
    TimerHandle handle;
    int count = 0;  // 1 on the first firing
};

using TimerCallback = std::function<void(const TimerEvent&)>;

class Timers {
public:
    static constexpr int kForever = 0;

    explicit Timers(const Clock& clock) : m_clock(clock) {}

    TimerHandle performWithDelay(double delayMs, TimerCallback fn, int iterations = 1,
                                 std::weak_ptr<const void> guard = {});
    // Time left until the next firing, or nothing when the handle names no live timer.
    std::optional<double> pause(TimerHandle handle);
    std::optional<double> resume(TimerHandle handle);
    bool cancel(TimerHandle handle);
    void cancelAll();

    bool exists(TimerHandle handle) const;
    bool isPaused(TimerHandle handle) const;
    std::size_t size() const;

    void update();

private:
    struct Timer {
        TimerHandle handle;
        double delay = 0;
        double due = 0;
        double remaining = 0;  // while paused
        int iterations = 1;
        int count = 0;
        bool paused = false;
        bool cancelled = false;
        bool guarded = false;
        std::weak_ptr<const void> guard;
        TimerCallback fn;
    };
    Timer* find(TimerHandle handle);
    const Timer* find(TimerHandle handle) const;

    const Clock& m_clock;
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::uint64_t m_nextId = 1;
};

}  // namespace engine
