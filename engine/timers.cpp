#include "engine/timers.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Frame times are sums of 1000/60; a due time equal to "now" up to rounding counts as due.
constexpr double kEpsilon = 1e-6;

// An empty weak pointer and one whose object died look alike through expired(); ownership tells.
bool isSet(const std::weak_ptr<const void>& p) {
    const std::weak_ptr<const void> empty;
    return p.owner_before(empty) || empty.owner_before(p);
}
}  // namespace

TimerHandle Timers::performWithDelay(double delayMs, TimerCallback fn, int iterations,
                                     std::weak_ptr<const void> guard) {
    auto t = std::make_unique<Timer>();
    t->handle = TimerHandle{m_nextId++};
    t->delay = std::max(0.0, delayMs);
    t->due = m_clock.now() + t->delay;
    t->iterations = iterations;
    t->guarded = isSet(guard);
    t->guard = std::move(guard);
    t->fn = std::move(fn);
    const TimerHandle handle = t->handle;
    m_timers.push_back(std::move(t));
    return handle;
}

Timers::Timer* Timers::find(TimerHandle handle) {
    for (auto& t : m_timers)
        if (t->handle == handle && !t->cancelled) return t.get();
    return nullptr;
}

const Timers::Timer* Timers::find(TimerHandle handle) const {
    for (const auto& t : m_timers)
        if (t->handle == handle && !t->cancelled) return t.get();
    return nullptr;
}

std::optional<double> Timers::pause(TimerHandle handle) {
    Timer* t = find(handle);
    if (!t) return std::nullopt;
    if (!t->paused) {
        t->remaining = std::max(0.0, t->due - m_clock.now());
        t->paused = true;
    }
    return t->remaining;
}

std::optional<double> Timers::resume(TimerHandle handle) {
    Timer* t = find(handle);
    if (!t) return std::nullopt;
    if (t->paused) {
        t->due = m_clock.now() + t->remaining;
        t->paused = false;
    }
    return std::max(0.0, t->due - m_clock.now());
}

bool Timers::cancel(TimerHandle handle) {
    Timer* t = find(handle);
    if (!t) return false;
    t->cancelled = true;  // swept after the current update; callbacks may cancel themselves
    t->fn = nullptr;
    return true;
}

void Timers::cancelAll() {
    for (auto& t : m_timers) {
        t->cancelled = true;
        t->fn = nullptr;
    }
}

bool Timers::exists(TimerHandle handle) const { return find(handle) != nullptr; }

bool Timers::isPaused(TimerHandle handle) const {
    const Timer* t = find(handle);
    return t && t->paused;
}

std::size_t Timers::size() const {
    return static_cast<std::size_t>(
        std::count_if(m_timers.begin(), m_timers.end(), [](const auto& t) { return !t->cancelled; }));
}

void Timers::update() {
    const double now = m_clock.now();
    // Only the timers that exist now take part; the vector may grow while callbacks run.
    const std::size_t count = m_timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer* t = m_timers[i].get();
        if (t->cancelled || t->paused) continue;
        if (t->guarded && t->guard.expired()) {
            t->cancelled = true;
            t->fn = nullptr;
            continue;
        }
        if (t->due > now + kEpsilon) continue;

        ++t->count;
        const bool last = t->iterations > 0 && t->count >= t->iterations;
        if (last) {
            t->cancelled = true;
        } else {
            double next = t->due + t->delay;
            if (t->delay <= 0) {
                next = now;  // a zero period fires once per update
            } else if (next <= now + kEpsilon) {
                const double behind = now - next;
                next += (std::floor(behind / t->delay + kEpsilon) + 1) * t->delay;
            }
            t->due = next;
        }
        // The callback may cancel or pause this very timer, or add others; keep it alive meanwhile.
        TimerCallback fn = last ? std::move(t->fn) : t->fn;
        if (fn) fn(TimerEvent{t->handle, t->count});
    }
    std::erase_if(m_timers, [](const auto& t) { return t->cancelled; });
}

}  // namespace engine
