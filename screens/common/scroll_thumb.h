#pragma once
// The scroll thumb of a scrolling list: a slim handle at the list's right edge that shows where
// the list is, appears while the list is touched or glides, fades out a second after, and can
// itself be dragged to scroll the list.
//
// Maths. rest = the thumb's top when the list is at its top; ratio r = (view height − thumb
// height) ÷ (content height − view height). For a content offset d (0 at the top, negative when
// scrolled down) within −(content − view) ≤ d ≤ 0 the thumb's top is rest − d × r; dragging the
// thumb to y scrolls the list to (rest − y) ÷ r. The thumb never leaves the list's visible height.

#include "engine/image.h"
#include "engine/runtime.h"
#include "engine/timers.h"
#include "engine/widgets/scroll_view.h"

#include <memory>
#include <optional>

namespace screens {

inline constexpr double thumbWidth = 50;
inline constexpr double thumbHeight = 168;
inline constexpr double thumbFadeInMs = 300;
inline constexpr double thumbFadeOutMs = 300;
inline constexpr double thumbFadeOutDelayMs = 1000;
inline constexpr double thumbGlideMs = 100;
inline constexpr double thumbFollowMs = 20;

// The position maths, apart from the display object, so that it can be checked on its own.
struct ThumbTrack {
    double rest = 0;
    double contentHeight = 0;
    double viewHeight = 0;
    double height = thumbHeight;

    bool scrolls() const { return contentHeight > viewHeight; }
    double ratio() const;
    bool inRange(double offset) const { return offset <= 0 && offset >= -(contentHeight - viewHeight); }
    double lowest() const { return rest + viewHeight - height; }
    // Where the thumb's top goes for a content offset, following the list's move rule: nothing
    // when it stays where it is (an offset below the range of a short list, with
    // `lowestOnlyWhenTaller`).
    std::optional<double> positionFor(double offset, bool lowestOnlyWhenTaller = false) const;
    // The content offset that matches a thumb dragged to `top` (clamped to the track).
    double offsetFor(double top) const;
    double clampTop(double top) const;
};

class ScrollThumb : public std::enable_shared_from_this<ScrollThumb> {
public:
    struct Options {
        double right = 0;            // the thumb's right edge, in the parent's space
        double tintOpacity = 0.3;
        engine::Color tint{1, 1, 1, 1};  // its colour; tintOpacity is its opacity
        // The search screen sends the thumb to its lowest place for an offset below the range
        // only when the content is taller than the view.
        bool lowestOnlyWhenTaller = false;
    };

    // Puts the thumb into `parent` with its top at the list's top, invisible, and follows `list`.
    static std::shared_ptr<ScrollThumb> create(engine::Runtime& runtime, engine::Group& parent,
                                               const std::shared_ptr<engine::widgets::ScrollView>& list,
                                               Options options);
    ~ScrollThumb();
    ScrollThumb(const ScrollThumb&) = delete;
    ScrollThumb& operator=(const ScrollThumb&) = delete;

    // `updateHeight` hands these over.
    void setContentHeight(double height) { m_track.contentHeight = height; }
    void setViewHeight(double height) { m_track.viewHeight = height; }
    const ThumbTrack& track() const { return m_track; }
    const std::shared_ptr<engine::Image>& image() const { return m_image; }
    bool isFollowing() const { return static_cast<bool>(m_follow); }

    // The list's own events (the thumb listens to its list; a screen may also forward events).
    void onListEvent(const engine::widgets::ScrollEvent& event);
    // Shows the thumb at once and fades it out after the usual delay (a list that was refilled).
    void flash();

private:
    ScrollThumb(engine::Runtime& runtime, Options options) : m_rt(runtime), m_options(options) {}
    bool onTouch(engine::TouchEvent& event);
    void stopAnimations();
    void fadeIn();
    void fadeOut();
    void stopFollowing();
    void follow();
    double offset() const;

    engine::Runtime& m_rt;
    Options m_options;
    ThumbTrack m_track;
    std::shared_ptr<engine::Image> m_image;
    std::weak_ptr<engine::widgets::ScrollView> m_list;
    engine::ListenerId m_listListener = 0;
    engine::TimerHandle m_follow;
    double m_lastOffset = 0;
    double m_grab = 0;
    int m_dragTouch = -1;
};

}  // namespace screens
