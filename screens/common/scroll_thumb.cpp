/*
 * Keeps a scroll thumb in step with a list in both directions. List events move and fade the
 * thumb, a repeating timer follows the list after the finger has left, and dragging the thumb sets
 * the list's offset. ThumbTrack converts between the two: offsets go from 0 at the top to negative
 * values further down, while the thumb's top goes down from its rest position. The thumb's
 * callbacks hold it weakly, and it holds the list weakly.
 */
#include "screens/common/scroll_thumb.h"

#include <algorithm>

namespace screens {

using engine::widgets::ScrollEvent;
using engine::widgets::ScrollLimit;
using engine::widgets::ScrollPhase;

double ThumbTrack::ratio() const {
    if (!scrolls()) return 0;
    // Thumb travel per unit of list travel: a 400 view, a 40 thumb and 1300 of content give 360 /
    // 900 = 0.4.
    return (viewHeight - height) / (contentHeight - viewHeight);
}

std::optional<double> ThumbTrack::positionFor(double offset, bool lowestOnlyWhenTaller) const {
    // A positive offset means the list is pulled down past its top; the thumb waits at rest.
    if (offset > 0) return rest;
    // The offset is negative, so subtracting moves the thumb down: at ratio 0.4, offset -450 puts
    // it 180 below rest.
    if (inRange(offset)) return rest - offset * ratio();
    // No value tells the caller to leave the thumb where it is.
    if (lowestOnlyWhenTaller && !scrolls()) return std::nullopt;
    return lowest();
}

// std::clamp needs its upper bound not below the lower one, so the max covers a track whose lowest
// position is above rest.
double ThumbTrack::clampTop(double top) const { return std::clamp(top, rest, std::max(rest, lowest())); }

double ThumbTrack::offsetFor(double top) const {
    const double r = ratio();
    if (r <= 0) return 0;
    // The inverse of positionFor(): 180 below rest at ratio 0.4 gives -450. Clamping first keeps a
    // drag beyond the track from giving an offset beyond the ends.
    return (rest - clampTop(top)) / r;
}

std::shared_ptr<ScrollThumb> ScrollThumb::create(engine::Runtime& runtime, engine::Group& parent,
                                                 const std::shared_ptr<engine::widgets::ScrollView>& list,
                                                 Options options) {
    std::shared_ptr<ScrollThumb> thumb(new ScrollThumb(runtime, options));
    thumb->m_list = list;
    // Read once here; the heights can be given again later through setContentHeight() and
    // setViewHeight().
    thumb->m_track.rest = list->y();
    thumb->m_track.viewHeight = list->viewHeight();
    thumb->m_track.contentHeight = list->scrollHeight();

    auto image = parent.add<engine::Image>("assets/thumb2.png", thumbWidth, thumbHeight);
    image->setName("scroll thumb");
    // Anchored at its top right corner, so the image's y is the thumb's top, the value that the
    // track computes with.
    image->setAnchor(1, 0);
    image->setPosition(options.right, thumb->m_track.rest);
    image->setTint(options.tint.withAlpha(options.tintOpacity));
    image->access().hidden = true;  // the keyboard and a screen reader scroll by moving through the rows
    image->setAlpha(0);
    // The thumb owns the image and the image owns the listener, so a strong pointer here would
    // keep both alive for good.
    std::weak_ptr<ScrollThumb> weak = thumb;
    image->setTouchListener([weak](engine::TouchEvent& e) {
        auto self = weak.lock();
        return self ? self->onTouch(e) : true;
    });
    thumb->m_image = image;

    thumb->m_listListener = list->addListener([weak](const ScrollEvent& e) {
        if (auto self = weak.lock()) self->onListEvent(e);
    });
    return thumb;
}

ScrollThumb::~ScrollThumb() {
    // The follow timer repeats forever, so it has to be cancelled here. The listener needs
    // removing only if the list still exists.
    if (m_follow) m_rt.timers().cancel(m_follow);
    if (auto list = m_list.lock()) list->removeListener(m_listListener);
}

double ScrollThumb::offset() const {
    auto list = m_list.lock();
    return list ? list->contentOffset() : 0;
}

// Stops fades and glides alike, so callers cancel first and start their new tween afterwards.
void ScrollThumb::stopAnimations() { m_rt.tweens().cancel(*m_image); }

void ScrollThumb::fadeIn() { m_rt.tweens().to(m_image, engine::TweenSpec().alpha(1).time(thumbFadeInMs)); }

void ScrollThumb::fadeOut() {
    m_rt.tweens().to(m_image, engine::TweenSpec().alpha(0).time(thumbFadeOutMs).delay(thumbFadeOutDelayMs));
}

void ScrollThumb::stopFollowing() {
    if (m_follow) m_rt.timers().cancel(m_follow);
    m_follow = {};
}

void ScrollThumb::flash() {
    stopAnimations();
    m_image->setAlpha(1);
    fadeOut();
}

void ScrollThumb::onListEvent(const ScrollEvent& event) {
    const double d = event.offset;
    switch (event.phase) {
        case ScrollPhase::Began: {
            stopAnimations();
            fadeIn();
            // The follow timer also writes y and would work against the glide below.
            stopFollowing();
            if (!m_track.inRange(d)) break;
            const double target = m_track.rest - d * m_track.ratio();
            if (target == m_image->y()) break;
            auto place = [target](engine::DisplayObject& o) { o.setY(target); };
            // If the glide is cut short, by the first move for instance, the thumb goes straight
            // to its target instead of stopping halfway.
            m_rt.tweens().to(m_image, engine::TweenSpec().y(target).time(thumbGlideMs).onCancel(place));
            break;
        }
        case ScrollPhase::Moved:
            // Beyond the range the opacity and any running fade are left alone; only the position
            // is set below.
            if (m_track.inRange(d)) {
                stopAnimations();
                m_image->setAlpha(1);
            }
            if (auto y = m_track.positionFor(d, m_options.lowestOnlyWhenTaller)) m_image->setY(*y);
            break;
        case ScrollPhase::Ended:
            stopAnimations();
            fadeOut();
            // Stored before following starts, so the first tick compares with the offset at
            // release and stops if the list has not moved since.
            m_lastOffset = d;
            follow();
            break;
        case ScrollPhase::LimitReached:
            stopAnimations();
            fadeOut();
            m_image->setY(event.limit == ScrollLimit::Top ? m_track.rest : m_track.lowest());
            break;
    }
}

// While the list glides on after the finger has left, the thumb keeps up with it; the first tick
// that finds the list still, or outside its range, ends this.
void ScrollThumb::follow() {
    // Drops an earlier timer first, so at most one follows the list.
    stopFollowing();
    std::weak_ptr<ScrollThumb> weak = weak_from_this();
    m_follow = m_rt.timers().performWithDelay(
        thumbFollowMs,
        [weak](const engine::TimerEvent&) {
            auto self = weak.lock();
            // With the thumb gone there is nothing to stop from here; its destructor cancels the
            // timer.
            if (!self) return;
            const double d = self->offset();
            if (d == self->m_lastOffset || !self->m_track.inRange(d)) {
                self->stopFollowing();
                return;
            }
            self->m_lastOffset = d;
            self->m_image->setY(self->m_track.rest - d * self->m_track.ratio());
        },
        engine::Timers::kForever);
}

bool ScrollThumb::onTouch(engine::TouchEvent& event) {
    using engine::TouchPhase;
    engine::Group* parent = m_image->parent();
    // Converted to the parent's space, the one the image's y is in, so that the two can be
    // subtracted.
    const double y = parent ? parent->contentToLocal({event.x, event.y}).y : event.y;
    switch (event.phase) {
        case TouchPhase::Began:
            m_dragTouch = event.id;
            // Focus keeps this touch coming to the thumb when the finger slides off the narrow
            // image.
            if (event.stage) event.stage->setFocus(m_image.get(), event.id);
            stopAnimations();
            fadeIn();
            // Read after stopAnimations(), since cancelling a glide can move the thumb. Grabbed at
            // 115 with its top at 100, the thumb keeps -15, so a finger at 135 puts its top at 120
            // and it does not jump under the finger.
            m_grab = m_image->y() - y;
            break;
        case TouchPhase::Moved:
            if (event.id != m_dragTouch || !m_track.scrolls()) break;
            m_image->setY(m_track.clampTop(y + m_grab));
            // Uses the clamped position, so the list stops at its end when the thumb does.
            if (auto list = m_list.lock()) list->setContentOffset(m_track.offsetFor(m_image->y()));
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (event.id != m_dragTouch) break;
            // Marks that no touch is dragging; the release of any other finger has been ignored
            // above.
            m_dragTouch = -1;
            if (event.stage) event.stage->setFocus(nullptr, event.id);
            fadeOut();
            break;
    }
    return true;
}

}  // namespace screens
