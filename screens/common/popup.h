#pragma once
// A panel that opens over a screen and closes again: the theme picker, the games panel, the
// share choice, the background picker, the reminder screen's pickers.
//
// The popup owns one back-key slot of `myModules` (`clearPopup`, or `clearPopup3` for the
// viewer's background picker). Its close function goes into the slot when it opens (at once, or
// once its opening motion has arrived) and every way of closing (its close button, the back key
// through the slot, a choice made in it, a tap on its dim layer) clears the slot first, so the
// next back press acts on the screen. The slot holds the popup weakly: once the popup is gone,
// calling it does nothing.
//
// Opening and closing are optional tweens of the panel's group. A newer open or close replaces
// the running one; the replaced motion's callbacks are ignored, so a close that an open
// overtook never reports a close. An interrupted motion puts the group where it was going.
//
// The optional dim layer covers the whole visible screen just below the panel, swallows every
// touch and tap while the popup is open or closing, and is hidden when the popup has closed.

#include "engine/color.h"
#include "engine/easing.h"
#include "engine/group.h"
#include "engine/runtime.h"
#include "engine/shapes.h"
#include "engine/tweens.h"

#include <functional>
#include <memory>
#include <optional>

namespace services {
struct MyModules;
}

namespace screens {

enum class PopupSlot { ClearPopup, ClearPopup3 };
enum class PopupState { Closed, Opening, Open, Closing };
// When the close function goes into the slot: when the popup starts to open, or once it is there.
enum class SlotTiming { AtOpen, OnArrival };
// What becomes of the panel once it has closed.
enum class AfterClose { Keep, Hide, Remove };

// Where a motion takes the group, how long it takes and how it eases. No time: at once.
struct PopupMotion {
    engine::TweenProps to;
    double timeMs = 0;
    engine::Easing easing = engine::Easing::Linear;
};

struct PopupOptions {
    PopupSlot slot = PopupSlot::ClearPopup;
    SlotTiming slotTiming = SlotTiming::AtOpen;
    AfterClose afterClose = AfterClose::Keep;
    // Set on the group when it starts to open (a fade starts from alpha 0, say).
    engine::TweenProps openFrom;
    PopupMotion openMotion;
    PopupMotion closeMotion;
    // A dim layer of this colour under the panel; nothing: none.
    std::optional<engine::Color> dim;
    // A release on the dim layer closes the popup (otherwise it only swallows the touch).
    bool dimCloses = false;
    // While it shows, a screen reader finds nothing under the panel (a dim layer always does that).
    bool modal = false;
    std::function<void()> onOpened;  // the opening motion has arrived
    std::function<void()> onClosing;  // a close has started, by whatever way
    std::function<void()> onClosed;  // the popup has finished closing
};

class Popup : public std::enable_shared_from_this<Popup> {
public:
    // What runs between the start of a close and the closing motion (a ripple on the close
    // button, say); it calls `proceed` when it is done. A newer open or close voids `proceed`.
    using Prelude = std::function<void(std::function<void()> proceed)>;

    // `group` is the panel, already in its parent; the dim layer goes into the same parent.
    static std::shared_ptr<Popup> create(engine::Runtime& runtime, services::MyModules& modules,
                                         const std::shared_ptr<engine::Group>& group, PopupOptions options);
    Popup(const Popup&) = delete;
    Popup& operator=(const Popup&) = delete;

    // Opens the popup; opening an opening or open popup restarts its opening motion.
    void open();
    // The close function: clears the slot and closes. Closing a closed or closing popup does nothing.
    void close(Prelude prelude = {});
    // What the slot holds while the popup is open: a call of close() that does nothing once the
    // popup is gone.
    std::function<void()> closeFunction();
    // Whether the slot holds this popup's close function now.
    bool holdsSlot() const;

    PopupState state() const { return m_state; }
    bool isOpen() const { return m_state == PopupState::Opening || m_state == PopupState::Open; }
    std::shared_ptr<engine::Group> group() const { return m_group.lock(); }
    std::shared_ptr<engine::Rect> dimLayer() const { return m_dim.lock(); }

private:
    Popup(engine::Runtime& runtime, services::MyModules& modules, PopupOptions options);
    std::function<void()>& slot() const;
    void registerSlot();
    void arrived(unsigned generation);
    void runClose(unsigned generation);
    void closed(unsigned generation);
    void buildDim(engine::Group& parent, const engine::Group& panel);

    engine::Runtime& m_runtime;
    services::MyModules& m_modules;
    PopupOptions m_options;
    // The panel's objects hold whatever holds the popup, never the reverse.
    std::weak_ptr<engine::Group> m_group;
    std::weak_ptr<engine::Rect> m_dim;
    PopupState m_state = PopupState::Closed;
    unsigned m_generation = 0;
};

inline engine::TweenProps atX(double x) {
    engine::TweenProps p;
    p.x = x;
    return p;
}
inline engine::TweenProps atAlpha(double alpha) {
    engine::TweenProps p;
    p.alpha = alpha;
    return p;
}

// Sets every property that `props` gives on `object` at once.
void applyProps(engine::DisplayObject& object, const engine::TweenProps& props);

}  // namespace screens
