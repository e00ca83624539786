/*
 * Animates display objects by interpolating between captured start values and given end values.
 * to() queues a tween, update() writes the current values to each live target whose delay has
 * passed, and every way of cancelling here goes through finishCancelled(). Ending a tween only
 * marks it done; the vector is compacted at the end of update(), so callbacks may start or cancel
 * tweens while a loop is walking it.
 */
#include "engine/tweens.h"

#include <algorithm>

namespace engine {
namespace {

// Reads just the properties set in `wanted`, so the result has a value wherever the tween's target
// has one; apply() dereferences its optionals relying on that.
TweenProps capture(const DisplayObject& o, const TweenProps& wanted) {
    TweenProps p;
    if (wanted.x) p.x = o.x();
    if (wanted.y) p.y = o.y();
    if (wanted.xScale) p.xScale = o.xScale();
    if (wanted.yScale) p.yScale = o.yScale();
    if (wanted.rotation) p.rotation = o.rotation();
    if (wanted.alpha) p.alpha = o.alpha();
    return p;
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

void apply(DisplayObject& o, const TweenProps& from, const TweenProps& to, double t) {
    // Both axes go through one setter, so an axis this tween does not drive is passed its current
    // value and keeps what another tween wrote to it.
    if (to.x || to.y) o.setPosition(to.x ? lerp(*from.x, *to.x, t) : o.x(), to.y ? lerp(*from.y, *to.y, t) : o.y());
    if (to.xScale || to.yScale)
        o.setScale(to.xScale ? lerp(*from.xScale, *to.xScale, t) : o.xScale(),
                   to.yScale ? lerp(*from.yScale, *to.yScale, t) : o.yScale());
    if (to.rotation) o.setRotation(lerp(*from.rotation, *to.rotation, t));
    if (to.alpha) o.setAlpha(lerp(*from.alpha, *to.alpha, t));
}

bool alive(const std::shared_ptr<DisplayObject>& o) { return o && !o->isRemoved(); }

}  // namespace

TweenHandle Tweens::to(const std::shared_ptr<DisplayObject>& target, TweenSpec spec) {
    auto t = std::make_unique<Tween>();
    t->handle = TweenHandle{m_nextId++};
    t->target = target;
    t->spec = std::move(spec);
    t->spec.timeMs = std::max(0.0, t->spec.timeMs);
    t->spec.delayMs = std::max(0.0, t->spec.delayMs);
    t->created = m_clock.now();
    // Without a delay the start values are those of this moment, not of the next frame.
    if (t->spec.delayMs <= 0 && target) {
        t->from = capture(*target, t->spec.target);
        t->started = true;
    }
    const TweenHandle h = t->handle;
    m_tweens.push_back(std::move(t));
    return h;
}

// The tween is marked done and its spec emptied before the callback runs, so cancelling it again
// from inside finds nothing to cancel. The locked pointer keeps the target alive during the call.
void Tweens::finishCancelled(Tween& t) {
    t.done = true;
    auto target = t.target.lock();
    auto onCancel = std::move(t.spec.cancelled);
    t.spec = {};
    if (alive(target) && onCancel) onCancel(*target);
}

bool Tweens::cancel(TweenHandle handle) {
    for (auto& t : m_tweens)
        if (t->handle == handle && !t->done) {
            finishCancelled(*t);
            return true;
        }
    return false;
}

int Tweens::cancel(const DisplayObject& target) {
    int n = 0;
    // Only the tweens running now: one that a cancel callback starts on the same object lives on.
    const std::size_t running = m_tweens.size();
    // Indexed because a callback may grow the vector; `t` stays valid, as each Tween is allocated
    // separately.
    for (std::size_t i = 0; i < running; ++i) {
        Tween& t = *m_tweens[i];
        if (t.done) continue;
        auto o = t.target.lock();
        if (o.get() != &target) continue;
        finishCancelled(t);
        ++n;
    }
    return n;
}

void Tweens::cancelAll() {
    // The size is read again each round, so tweens started by a cancel callback are cancelled too.
    for (std::size_t i = 0; i < m_tweens.size(); ++i)
        if (!m_tweens[i]->done) finishCancelled(*m_tweens[i]);
}

bool Tweens::isRunning(TweenHandle handle) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(),
                       [&](const auto& t) { return t->handle == handle && !t->done; });
}

std::size_t Tweens::size() const {
    return static_cast<std::size_t>(
        std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& t) { return !t->done; }));
}

void Tweens::update() {
    const double now = m_clock.now();
    const std::size_t count = m_tweens.size();  // tweens added by callbacks wait for the next update
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = *m_tweens[i];
        if (t.done) continue;
        auto target = t.target.lock();
        if (!alive(target)) {
            t.done = true;
            t.spec = {};
            continue;
        }
        // Counted from creation, not from the first update: with a delay of 100 and a time of 200,
        // an update 150 ms after creation gives 50 elapsed and progress 0.25.
        const double elapsed = now - t.created - t.spec.delayMs;
        if (elapsed < 0) continue;
        if (!t.started) {
            t.from = capture(*target, t.spec.target);
            t.started = true;
        }
        const double progress = t.spec.timeMs <= 0 ? 1 : std::min(1.0, elapsed / t.spec.timeMs);
        if (progress < 1) {
            apply(*target, t.from, t.spec.target, ease(t.spec.curve, progress));
            continue;
        }
        apply(*target, t.from, t.spec.target, 1);
        t.done = true;
        // Moved out before the spec is cleared; the tween already counts as ended when its
        // callback runs.
        auto onComplete = std::move(t.spec.completed);
        t.spec = {};
        if (onComplete) onComplete(*target);
    }
    std::erase_if(m_tweens, [](const auto& t) { return t->done; });
}

}  // namespace engine
