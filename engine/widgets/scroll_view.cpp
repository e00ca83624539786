/*
 * Scrolls a content group inside a clipped view by moving its y between minOffset(), which is zero
 * or negative, and 0; place() does the clamping for every kind of movement. Touch events move the
 * content directly during a drag, while scripted scrolls and glides are advanced by tick() from a
 * frame listener registered only while one of them runs. stopMotion() ends either kind and comes
 * before any new one. Scroll listeners hear of drags and of glides hitting an end; a scripted
 * scroll reports through its own callback.
 */
#include "engine/widgets/scroll_view.h"

#include "engine/easing.h"

#include <algorithm>
#include <cmath>

namespace engine::widgets {
namespace {

std::shared_ptr<Rect> touchSurface(Group& parent, double w, double h) {
    auto r = parent.add<Rect>(w, h);
    r->setAnchor(0, 0);
    r->setAlpha(0);
    r->setHitTestable(true);
    return r;
}

}  // namespace

ScrollView::ScrollView(Runtime& runtime, ScrollViewOptions options)
    : m_rt(runtime), m_width(options.width), m_height(options.height), m_scrollHeight(options.scrollHeight) {
    setPosition(options.left, options.top);
    setClip(Box::fromSize(0, 0, m_width, m_height));
    // Below the content, so that touches between rows reach the view; above it, a brake that sees
    // every touch first and lets it through unless it stops a fast glide.
    m_hitArea = touchSurface(*this, m_width, m_height);
    m_content = add<Group>();
    m_content->setName("content");
    m_brake = touchSurface(*this, m_width, m_height);
    m_brake->setTouchListener([this](TouchEvent& e) { return onBrakeTouch(e); });
    setTouchListener([this](TouchEvent& e) { return onTouch(e); });
    // A screen reader or the keyboard reaching a row that is scrolled away brings all of it in.
    access().scrollIntoView = [this](const Box& item) {
        const Box shown = contentBounds();
        double offset = m_offset;
        // In a view spanning 0 to 400, an item at 380 to 450 moves the content up by 50. One at
        // 500 to 1000 is taller than the view, so the smaller distance, 500, is used and its top
        // stays visible.
        if (item.top < shown.top) offset += shown.top - item.top;
        else if (item.bottom > shown.bottom) offset -= std::min(item.bottom - shown.bottom, item.top - shown.top);
        if (offset != m_offset) setContentOffset(offset);
    };
}

void ScrollView::setViewSize(double width, double height) {
    m_width = width;
    m_height = height;
    setClip(Box::fromSize(0, 0, m_width, m_height));
    m_hitArea->setSize(width, height);
    m_brake->setSize(width, height);
    // A taller view raises the lower limit: with content of 1000, growing from 400 to 600 changes
    // it from -600 to -400, and an offset of -550 has to follow.
    place(m_offset);
}

double ScrollView::scrollHeight() const {
    if (m_scrollHeight) return *m_scrollHeight;
    return m_content->numChildren() ? std::max(0.0, m_content->localBox().bottom) : 0.0;
}

void ScrollView::setScrollHeight(double height) {
    m_scrollHeight = std::max(0.0, height);
    place(m_offset);  // a shorter content must not leave the view scrolled past its end
}

// Content that fits the view gives 0, leaving no room to scroll and keeping the bounds passed to
// std::clamp in order.
double ScrollView::minOffset() const { return std::min(0.0, m_height - scrollHeight()); }

double ScrollView::clamp(double offset) const { return std::clamp(offset, minOffset(), 0.0); }

void ScrollView::place(double offset) {
    m_offset = clamp(offset);
    m_content->setY(m_offset);
}

void ScrollView::setContentOffset(double offset) {
    stopMotion();
    place(offset);
}

// Drops a pending scripted callback without calling it. m_touchId is left alone, so a drag under
// way goes on from the new offset.
void ScrollView::stopMotion() {
    m_motion = Motion::None;
    m_glide.stop();
    m_onArrived = nullptr;
    stopTicking();
}

void ScrollView::scrollToPosition(double offset, double ms, std::function<void()> onComplete) {
    stopMotion();
    const double target = clamp(offset);
    if (ms <= 0 || target == m_offset) {
        place(target);
        if (onComplete) onComplete();
        return;
    }
    m_motion = Motion::Scripted;
    m_from = m_offset;
    m_to = target;
    m_startTime = m_rt.clock().now();
    m_durationMs = ms;
    m_onArrived = std::move(onComplete);
    startTicking();
}

// Measured in the view, not in the moving content; otherwise each scroll step would shift the
// finger's own coordinate.
double ScrollView::localY(const TouchEvent& event) const { return contentToLocal({event.x, event.y}).y; }

void ScrollView::beginDrag(const TouchEvent& event) {
    stopMotion();
    m_touchId = event.id;
    if (event.stage) event.stage->setFocus(this, event.id);
    m_lastY = localY(event);
    m_tracker.reset();
    m_tracker.add(event.time, m_lastY);
    emit(ScrollPhase::Began);
}

void ScrollView::takeOver(const TouchEvent& event) {
    if (isRemoved()) return;
    beginDrag(event);
}

// The returned function holds the view weakly and does nothing once the view is gone. Whatever the
// phase of the event it is given, that event becomes the start of a drag.
std::function<void(const TouchEvent&)> ScrollView::handOff() {
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    return [weak](const TouchEvent& e) {
        if (auto self = weak.lock()) static_cast<ScrollView&>(*self).takeOver(e);
    };
}

bool ScrollView::onBrakeTouch(TouchEvent& event) {
    if (event.phase != TouchPhase::Began || m_motion == Motion::None) return false;
    // Read before stopMotion(), which clears both the motion and the speed. A slow glide or a
    // scripted scroll is stopped as well, but the touch then passes on to the rows.
    const bool fast = m_motion == Motion::Glide && std::abs(m_glide.velocity()) > kBrakeSpeed;
    stopMotion();
    if (!fast) return false;
    beginDrag(event);
    return true;
}

bool ScrollView::onTouch(TouchEvent& event) {
    switch (event.phase) {
        case TouchPhase::Began:
            beginDrag(event);
            return true;
        case TouchPhase::Moved: {
            if (event.id != m_touchId) return true;
            const double y = localY(event);
            // Added step by step to the clamped offset, so after pulling past an end the content
            // follows as soon as the finger reverses.
            place(m_offset + (y - m_lastY));
            m_lastY = y;
            m_tracker.add(event.time, y);
            emit(ScrollPhase::Moved);
            return true;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            if (event.id != m_touchId) return true;
            m_touchId = -1;
            if (event.stage) event.stage->setFocus(nullptr, event.id);
            m_tracker.add(event.time, localY(event));
            const double v = event.phase == TouchPhase::Ended ? m_tracker.velocity(event.time) : 0;
            m_glide = Glide(v);
            if (!m_glide.done() && minOffset() < 0) {
                m_motion = Motion::Glide;
                startTicking();
            }
            // Sent after the glide has been set up, so a listener that scrolls the view elsewhere
            // replaces the glide instead of being overrun by it.
            emit(ScrollPhase::Ended);
            return true;
        }
    }
    return true;
}

void ScrollView::startTicking() {
    // Reset even when the frame listener already exists, so that the first step does not count
    // time from before this motion.
    m_lastTick = m_rt.clock().now();
    if (m_frameListener) return;
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    // The listener's id is known only once it has been added, so the closure reads it through a
    // shared box. If the view has gone, the closure can still unregister itself without touching
    // the view.
    auto id = std::make_shared<ListenerId>(0);
    Runtime* rt = &m_rt;
    *id = m_frameListener = m_rt.addEnterFrameListener([weak, rt, id] {
        auto self = weak.lock();
        if (!self || self->isRemoved()) {
            rt->removeListener(*id);
            return;
        }
        static_cast<ScrollView&>(*self).tick();
    });
}

void ScrollView::stopTicking() {
    if (!m_frameListener) return;
    m_rt.removeListener(m_frameListener);
    m_frameListener = 0;
}

void ScrollView::tick() {
    const double now = m_rt.clock().now();
    const double dt = now - m_lastTick;
    m_lastTick = now;
    if (m_motion == Motion::Scripted) {
        const double t = m_durationMs > 0 ? (now - m_startTime) / m_durationMs : 1;
        if (t < 1) {
            place(m_from + (m_to - m_from) * ease(Easing::OutQuad, t));
            return;
        }
        place(m_to);
        // Taken out before stopMotion() clears it, and called after, so that a new scroll started
        // by the callback is not stopped again here.
        auto done = std::move(m_onArrived);
        stopMotion();
        if (done) done();
        return;
    }
    if (m_motion != Motion::Glide) {
        stopTicking();
        return;
    }
    const double wanted = m_offset + m_glide.advance(dt);
    place(wanted);
    // A difference means place() clamped: from -10 a step of 25 wants 15 but stays at 0, which is
    // the top. Motion stops before the event so that a listener can start another.
    if (m_offset != wanted) {
        const ScrollLimit limit = wanted > m_offset ? ScrollLimit::Top : ScrollLimit::Bottom;
        stopMotion();
        emit(ScrollPhase::LimitReached, limit);
        return;
    }
    if (m_glide.done()) stopMotion();
}

ListenerId ScrollView::addListener(ScrollListener listener) {
    m_listeners.emplace_back(m_nextListener, std::move(listener));
    return m_nextListener++;
}

void ScrollView::removeListener(ListenerId id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void ScrollView::emit(ScrollPhase phase, std::optional<ScrollLimit> limit) {
    if (isRemoved()) return;
    // A listener may remove the view or change the listeners; the view lives until all have run.
    auto keep = weak_from_this().lock();
    // Listeners run from a copy, so one removed during this round may still be called, and one
    // added waits for the next event.
    const auto listeners = m_listeners;
    const ScrollEvent event{phase, limit, m_offset, this};
    for (const auto& [id, listener] : listeners) {
        if (isRemoved()) return;
        if (listener) listener(event);
    }
}

// Removal in the middle of a drag or scroll sends no Ended event and calls no completion.
void ScrollView::markRemoved() {
    m_touchId = -1;
    stopMotion();
    m_listeners.clear();
    Group::markRemoved();
}

}  // namespace engine::widgets
