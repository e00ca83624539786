/*
 * Runs a panel through Closed, Opening, Open and Closing, keeping its back-key slot, its dim layer
 * and its tweens in step. open() leads to arrived(), and close() leads through an optional prelude
 * to runClose() and closed(), directly or by a tween callback. Each open or effective close takes
 * a new generation number, and a later step carrying an older number returns without effect.
 */
#include "screens/common/popup.h"

#include "services/my_modules.h"

namespace screens {
namespace {

// The slot's close function, as a named type so that the popup can tell its own in the slot.
struct SlotCloser {
    std::weak_ptr<Popup> popup;
    // Only compared with a popup's address, never followed; calls go through the weak pointer.
    const Popup* owner = nullptr;
    void operator()() const {
        // The local pointer keeps the popup alive during close(), which empties the slot this
        // object may be stored in, so nothing of this object may be read after the call.
        if (auto p = popup.lock()) p->close();
    }
};

bool moves(const PopupMotion& motion) { return motion.timeMs > 0; }

}  // namespace

// A property left unset keeps its present value on the object.
void applyProps(engine::DisplayObject& object, const engine::TweenProps& props) {
    if (props.x) object.setX(*props.x);
    if (props.y) object.setY(*props.y);
    if (props.xScale) object.setXScale(*props.xScale);
    if (props.yScale) object.setYScale(*props.yScale);
    if (props.rotation) object.setRotation(*props.rotation);
    if (props.alpha) object.setAlpha(*props.alpha);
}

Popup::Popup(engine::Runtime& runtime, services::MyModules& modules, PopupOptions options)
    : m_runtime(runtime), m_modules(modules), m_options(std::move(options)) {}

std::shared_ptr<Popup> Popup::create(engine::Runtime& runtime, services::MyModules& modules,
                                     const std::shared_ptr<engine::Group>& group, PopupOptions options) {
    std::shared_ptr<Popup> popup(new Popup(runtime, modules, std::move(options)));
    popup->m_group = group;
    if (popup->m_options.modal && group) group->access().modal = true;
    // The dim layer needs the panel's parent to sit in, so a panel without one gets none. This
    // runs after the shared pointer exists, as buildDim() calls weak_from_this().
    if (popup->m_options.dim && group && group->parent()) popup->buildDim(*group->parent(), *group);
    return popup;
}

void Popup::buildDim(engine::Group& parent, const engine::Group& panel) {
    const engine::Box screen = m_runtime.content().visibleBox();
    auto dim = std::make_shared<engine::Rect>(screen.width(), screen.height());
    dim->setName("popup dim");
    dim->setPosition(screen.center().x, screen.center().y);
    dim->setFillColor(*m_options.dim);
    dim->setVisible(false);
    dim->access().modal = true;
    std::weak_ptr<Popup> weak = weak_from_this();
    dim->setTouchListener([weak](engine::TouchEvent& e) {
        auto self = weak.lock();
        // Only the end of a touch closes; the other phases are swallowed, as are touches that come
        // after the popup is gone.
        if (self && self->m_options.dimCloses && e.phase == engine::TouchPhase::Ended) self->close();
        return true;
    });
    dim->setTapListener([](engine::TapEvent&) { return true; });
    // Taking the panel's own index pushes the panel up by one: a panel at 3 moves to 4 with the
    // dim at 3. The max keeps a negative index from turning into a huge unsigned one.
    parent.insert(static_cast<std::size_t>(std::max(0, parent.indexOf(panel))), dim);
    m_dim = dim;
}

// Returns a reference into the shared modules, so assigning to the result changes the slot itself.
std::function<void()>& Popup::slot() const {
    return m_options.slot == PopupSlot::ClearPopup3 ? m_modules.clearPopup3 : m_modules.clearPopup;
}

bool Popup::holdsSlot() const {
    // target() gives null when the slot is empty or holds another kind of function; the owner then
    // tells this popup's closer from another popup's.
    const auto* closer = slot().target<SlotCloser>();
    return closer && closer->owner == this;
}

std::function<void()> Popup::closeFunction() { return SlotCloser{weak_from_this(), this}; }

void Popup::registerSlot() { slot() = closeFunction(); }

void Popup::open() {
    auto group = m_group.lock();
    if (!group || group->isRemoved()) return;
    // The new number comes before the cancel, so the callback of a cancelled motion finds itself
    // outdated and neither reports a close nor hides the panel.
    const unsigned generation = ++m_generation;
    m_state = PopupState::Opening;
    m_runtime.tweens().cancel(*group);  // a close still under way is overtaken
    group->setVisible(true);
    // Set after the cancel, so the old tween no longer writes these properties. A reopened panel
    // starts from here, not from where it had got to.
    applyProps(*group, m_options.openFrom);
    if (auto dim = m_dim.lock()) dim->setVisible(true);
    if (m_options.slotTiming == SlotTiming::AtOpen) registerSlot();
    if (!moves(m_options.openMotion)) {
        // Without a motion the popup is Open, and onOpened has run, before open() returns.
        arrived(generation);
        return;
    }
    std::weak_ptr<Popup> weak = weak_from_this();
    auto done = [weak, generation](engine::DisplayObject&) {
        if (auto self = weak.lock()) self->arrived(generation);
    };
    const PopupMotion& motion = m_options.openMotion;
    engine::TweenSpec spec;
    spec.target = motion.to;
    // Cancelling counts as arriving: if something else stops the panel's tweens, the popup still
    // gets out of Opening.
    m_runtime.tweens().to(group, spec.time(motion.timeMs).easing(motion.easing).onComplete(done).onCancel(done));
}

void Popup::arrived(unsigned generation) {
    if (generation != m_generation) return;
    // A cancelled tween may have stopped halfway, so the end values are written again.
    if (auto group = m_group.lock()) applyProps(*group, m_options.openMotion.to);
    m_state = PopupState::Open;
    if (m_options.slotTiming == SlotTiming::OnArrival) registerSlot();
    if (m_options.onOpened) m_options.onOpened();
}

void Popup::close(Prelude prelude) {
    if (m_state == PopupState::Closed || m_state == PopupState::Closing) return;
    const unsigned generation = ++m_generation;
    m_state = PopupState::Closing;
    // Cleared before onClosing runs, so a function which that callback puts into the slot stays
    // there.
    slot() = nullptr;
    if (m_options.onClosing) m_options.onClosing();
    if (auto group = m_group.lock()) m_runtime.tweens().cancel(*group);
    if (!prelude) {
        runClose(generation);
        return;
    }
    std::weak_ptr<Popup> weak = weak_from_this();
    // The popup stays in Closing until the prelude calls its argument, and further calls of
    // close() do nothing meanwhile. An open() in between makes the argument's call void.
    prelude([weak, generation] {
        if (auto self = weak.lock()) self->runClose(generation);
    });
}

void Popup::runClose(unsigned generation) {
    if (generation != m_generation) return;
    auto group = m_group.lock();
    // A panel that is gone, or a close without a motion, still goes through closed(), so onClosed
    // is reported in these cases too.
    if (!group || group->isRemoved() || !moves(m_options.closeMotion)) {
        closed(generation);
        return;
    }
    std::weak_ptr<Popup> weak = weak_from_this();
    auto done = [weak, generation](engine::DisplayObject&) {
        if (auto self = weak.lock()) self->closed(generation);
    };
    const PopupMotion& motion = m_options.closeMotion;
    engine::TweenSpec spec;
    spec.target = motion.to;
    m_runtime.tweens().to(group, spec.time(motion.timeMs).easing(motion.easing).onComplete(done).onCancel(done));
}

void Popup::closed(unsigned generation) {
    if (generation != m_generation) return;
    m_state = PopupState::Closed;
    if (auto group = m_group.lock(); group && !group->isRemoved()) {
        applyProps(*group, m_options.closeMotion.to);
        if (m_options.afterClose == AfterClose::Hide) group->setVisible(false);
        if (m_options.afterClose == AfterClose::Remove) group->removeSelf();
    }
    // Handled apart from the panel, so the dim layer goes away even when the panel was removed
    // first.
    if (auto dim = m_dim.lock()) {
        dim->setVisible(false);
        if (m_options.afterClose == AfterClose::Remove) dim->removeSelf();
    }
    // Last, when state and objects are settled, so the callback may open the popup again.
    if (m_options.onClosed) m_options.onClosed();
}

}  // namespace screens
