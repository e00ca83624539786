#pragma once
// Tweens of a display object's position, scale, rotation and alpha, run off the app's Clock.
//
// to(target, spec) moves each given property from its value when the tween starts (after the
// delay) to the given value over `time` ms along the easing, then sets the exact end values and
// calls onComplete. cancel() stops a tween where it is and calls onCancel. A tween whose target
// has been removed (or destroyed) ends silently at the next update: no callbacks, no writes.
// Several tweens may drive one object; each writes only its own properties, the newest last.

#include "engine/clock.h"
#include "engine/display_object.h"
#include "engine/easing.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

struct TweenHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

struct TweenProps {
    std::optional<double> x, y, xScale, yScale, rotation, alpha;
};

// Built by chaining: TweenSpec().alpha(1).time(300).easing(Easing::OutCubic).onComplete(fn).
struct TweenSpec {
    using Callback = std::function<void(DisplayObject&)>;

    TweenProps target;
    double timeMs = 500;
    double delayMs = 0;
    Easing curve = Easing::Linear;
    Callback completed;
    Callback cancelled;

    TweenSpec& x(double v) { target.x = v; return *this; }
    TweenSpec& y(double v) { target.y = v; return *this; }
    TweenSpec& position(double px, double py) { target.x = px; target.y = py; return *this; }
    TweenSpec& xScale(double v) { target.xScale = v; return *this; }
    TweenSpec& yScale(double v) { target.yScale = v; return *this; }
    TweenSpec& scale(double v) { target.xScale = v; target.yScale = v; return *this; }
    TweenSpec& rotation(double v) { target.rotation = v; return *this; }
    TweenSpec& alpha(double v) { target.alpha = v; return *this; }
    TweenSpec& time(double ms) { timeMs = ms; return *this; }
    TweenSpec& delay(double ms) { delayMs = ms; return *this; }
    TweenSpec& easing(Easing e) { curve = e; return *this; }
    TweenSpec& onComplete(Callback fn) { completed = std::move(fn); return *this; }
    TweenSpec& onCancel(Callback fn) { cancelled = std::move(fn); return *this; }
};

class Tweens {
public:
    explicit Tweens(const Clock& clock) : m_clock(clock) {}

    TweenHandle to(const std::shared_ptr<DisplayObject>& target, TweenSpec spec);
    bool cancel(TweenHandle handle);
    // Cancels every tween of the object; returns how many.
    int cancel(const DisplayObject& target);
    void cancelAll();
    // Drops every tween without a callback: the run is ending and their owners may be gone.
    void clear() { m_tweens.clear(); }
    bool isRunning(TweenHandle handle) const;
    std::size_t size() const;

    void update();

private:
    struct Tween {
        TweenHandle handle;
        std::weak_ptr<DisplayObject> target;
        TweenSpec spec;
        double created = 0;
        bool started = false;
        bool done = false;
        TweenProps from;
    };
    void finishCancelled(Tween& t);

    const Clock& m_clock;
    std::vector<std::unique_ptr<Tween>> m_tweens;
    std::uint64_t m_nextId = 1;
};

}  // namespace engine
