#pragma once
// A vertical scroll view: a window of a fixed size onto a taller content group.
//
// Put the rows into content(); (0, 0) there is the view's top-left corner when not scrolled. The
// view shows only what lies inside its box (drawn and hit), and draws no scroll bar of its own.
// Create it with Group::add: parent.add<ScrollView>(runtime, ScrollViewOptions{...}).
//
// Content offset: 0 with the content's top at the view's top, negative when scrolled down. It
// always stays between minOffset() = -(scrollHeight - viewHeight) and 0: nothing bounces past
// either end. The scroll height is the content's own height until setScrollHeight fixes it.
//
// A finger on the view drags the content. On release the content glides on at the finger's
// speed, slowing down exponentially on the runtime's clock, and stops where it runs into an end.
// A touch that lands while the content glides stops it; when the glide was still fast, that touch
// belongs to the view (it does not press the row under it), as on a phone. A child that takes its
// own touches (a row with a PressControl) hands a touch over with handOff(): its PressOptions
// get handOffDistance = kHandOffDistance and handOff = view->handOff(), and once the finger has
// moved more than that vertically the view scrolls from where the finger is then.
//
// Events, to every listener in the order added:
// - Began: a finger takes the view (its own touch, or one handed over);
// - Moved: that finger moved the view (sent for each move, also when pinned at an end);
// - Ended: the finger lifted (or the touch was cancelled); the glide, if any, starts;
// - LimitReached: a glide ran into an end, `limit` says which: Top (offset 0) or Bottom.
// scrollToPosition and setContentOffset move the content without events.

#include "engine/group.h"
#include "engine/runtime.h"
#include "engine/shapes.h"
#include "engine/widgets/kinetic.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine::widgets {

enum class ScrollPhase { Began, Moved, Ended, LimitReached };
enum class ScrollLimit { Top, Bottom };

class ScrollView;

struct ScrollEvent {
    ScrollPhase phase = ScrollPhase::Began;
    std::optional<ScrollLimit> limit;  // LimitReached only
    double offset = 0;                 // the content offset after the event
    ScrollView* view = nullptr;
};

using ScrollListener = std::function<void(const ScrollEvent&)>;

struct ScrollViewOptions {
    double left = 0, top = 0;          // the view's top-left corner in the parent's space
    double width = 0, height = 0;
    std::optional<double> scrollHeight;  // nothing: the content's own height
};

class ScrollView : public Group {
public:
    static constexpr double kHandOffDistance = 10;  // the rows' vertical move before they let go
    static constexpr double kBrakeSpeed = 0.1;      // units per ms: a glide faster than this takes a touch

    ScrollView(Runtime& runtime, ScrollViewOptions options);

    Group& content() { return *m_content; }
    const std::shared_ptr<Group>& contentGroup() const { return m_content; }

    double viewWidth() const { return m_width; }
    double viewHeight() const { return m_height; }
    void setViewSize(double width, double height);
    double scrollHeight() const;
    void setScrollHeight(double height);
    double minOffset() const;

    double contentOffset() const { return m_offset; }
    // Puts the content at an offset (clamped to the range) at once and stops any motion.
    void setContentOffset(double offset);
    // Glides to an offset (clamped) over `ms`, easing out; onComplete runs when it is there.
    // A finger on the view, another scroll or setContentOffset ends it early, without onComplete.
    void scrollToPosition(double offset, double ms, std::function<void()> onComplete = {});
    // Stops a glide or a scripted scroll where it is.
    void stopMotion();

    // Takes over a touch that a child captured: the view owns the touch from now on.
    void takeOver(const TouchEvent& event);
    // A PressOptions::handOff that hands the touch to this view (and does nothing once it is gone).
    std::function<void(const TouchEvent&)> handOff();

    bool isDragging() const { return m_touchId >= 0; }
    bool isGliding() const { return m_motion == Motion::Glide; }
    bool isScrolling() const { return m_motion == Motion::Scripted; }

    ListenerId addListener(ScrollListener listener);
    void removeListener(ListenerId id);

    double width() const override { return m_width; }
    double height() const override { return m_height; }
    Box localBox() const override { return Box::fromSize(0, 0, m_width, m_height); }

protected:
    void markRemoved() override;

private:
    enum class Motion { None, Glide, Scripted };

    bool onTouch(TouchEvent& event);
    bool onBrakeTouch(TouchEvent& event);
    void beginDrag(const TouchEvent& event);
    double localY(const TouchEvent& event) const;
    void place(double offset);
    double clamp(double offset) const;
    void startTicking();
    void stopTicking();
    void tick();
    void emit(ScrollPhase phase, std::optional<ScrollLimit> limit = std::nullopt);

    Runtime& m_rt;
    double m_width, m_height;
    std::optional<double> m_scrollHeight;
    std::shared_ptr<Rect> m_hitArea;
    std::shared_ptr<Group> m_content;
    std::shared_ptr<Rect> m_brake;
    double m_offset = 0;

    int m_touchId = -1;
    double m_lastY = 0;
    VelocityTracker m_tracker;

    Motion m_motion = Motion::None;
    Glide m_glide;
    double m_from = 0, m_to = 0, m_startTime = 0, m_durationMs = 0;
    std::function<void()> m_onArrived;
    double m_lastTick = 0;
    ListenerId m_frameListener = 0;

    std::vector<std::pair<ListenerId, ScrollListener>> m_listeners;
    ListenerId m_nextListener = 1;
};

}  // namespace engine::widgets
