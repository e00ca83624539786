/*
 * Holds the keyboard focus, draws its ring, and turns keys and outside requests into taps or
 * adjustments. Queries and actions build a fresh access tree, look the object up by id and work on
 * that snapshot, so a control that has gone hidden or covered cannot be acted on. Focus is a weak
 * reference; key handling leads through pressKey to moveFocus, activate, adjust or moveInList. The
 * frame loop calls update, which drops a focus that has left the tree, moves the ring and then
 * notifies listeners.
 */
#include "engine/a11y/accessibility.h"

#include "engine/runtime.h"
#include "engine/shapes.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {

const Color ringInk{0.0, 0.36, 0.86, 1};  // 3:1 or more against white and against black
const Color ringHalo{1, 1, 1, 1};
constexpr double ringInkWidth = 4;
constexpr double ringHaloWidth = 8;
constexpr double ringRadius = 10;

// Boxes that do not overlap give an inverted result, for instance 0 to 10 and 20 to 30 give left
// 20 and right 10, so callers test empty() before using it.
Box intersect(const Box& a, const Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

}  // namespace

Accessibility::Accessibility(Runtime& runtime) : m_rt(runtime) {}

// The stage's root holds the ring too, so dropping m_ring alone would leave it on the screen.
Accessibility::~Accessibility() {
    if (m_ring) m_ring->removeSelf();
}

AccessTree Accessibility::build() const {
    const Scene* scene = m_rt.scenes().current();
    return buildAccessTree(m_rt.stage(), scene ? scene->viewPtr().get() : nullptr);
}

// When the focused object has no node in the tree, no node is marked.
AccessTree Accessibility::tree() const {
    AccessTree t = build();
    if (const auto focused = m_focus.lock())
        for (auto& n : t.nodes) n.focused = n.id == focused->id();
    return t;
}

// A removed object can still be locked while someone else holds it, hence the second test.
std::uint64_t Accessibility::focusedId() const {
    const auto focused = m_focus.lock();
    return focused && !focused->isRemoved() ? focused->id() : 0;
}

// Returns true when the key is consumed. The swallow flags are reset on each press, so they only
// ever describe the latest key.
bool Accessibility::onKey(const KeyEvent& key) {
    // A key whose press was the focus's is released to the focus too.
    if (key.phase != KeyPhase::Down) return m_taken.erase(key.keyName) > 0;
    m_swallowSubmit = m_swallowSpace = false;
    const bool taken = pressKey(key.keyName);
    if (taken) m_taken.insert(key.keyName);
    return taken;
}

// Returns false to let the key go on to the app, which includes enter, space, up and down when the
// focused object has no node in the tree.
bool Accessibility::pressKey(const std::string& k) {
    if (k == "tab" || k == "shift+tab") {
        moveFocus(k == "tab" ? 1 : -1);
        return true;  // Tab never reaches the app, focus or none
    }
    const bool isPress = k == "enter" || k == "space";
    const bool isStep = k == "up" || k == "down";
    if (!isPress && !isStep) return false;

    const AccessTree t = build();
    const auto focused = m_focus.lock();
    const AccessNode* node = focused ? t.find(focused->id()) : nullptr;
    if (!node) return false;
    const auto typingInto = m_rt.textInputTarget();
    const bool typing = static_cast<bool>(typingInto);
    // Without the typing test, a focused object that is no TextInputTarget would cast to null and
    // equal the null target, and so pass for the field being typed into.
    const bool onTypingField =
        typing && dynamic_cast<const TextInputTarget*>(focused.get()) == typingInto.get();
    if (onTypingField) return false;

    if (isPress) {
        // The flags are set only after a successful press; if the press fails, the key and the
        // submit or space that comes with it keep their usual way.
        if (!activate(node->id)) return false;
        if (typing) (k == "enter" ? m_swallowSubmit : m_swallowSpace) = true;
        return true;
    }
    const int step = k == "up" ? 1 : -1;
    // Adjusting comes before moving, so an adjustable inside a list takes up and down for itself.
    if (node->adjustable) return adjust(node->id, step);
    if (node->list < 0) return false;
    // Up is step 1 but the item above has the lower index, so the sign is turned.
    moveInList(-step);  // at either end of the list the key does nothing more
    return true;
}

// Reading clears the flag, so one press of enter holds back at most one submit.
bool Accessibility::takesSubmit() {
    const bool take = m_swallowSubmit;
    m_swallowSubmit = false;
    return take;
}

// Only a text of exactly one space is held back, but any text uses up the flag.
bool Accessibility::takesText(const std::string& utf8) {
    const bool take = m_swallowSpace && utf8 == " ";
    m_swallowSpace = false;
    return take;
}

// The node points into the local tree, which must stay alive until the ring is placed. Scrolling
// comes before the ring because placeRing reads the object's position as it is then.
bool Accessibility::focus(std::uint64_t id) {
    const AccessTree t = build();
    const AccessNode* node = t.find(id);
    if (!node || !node->isFocusable()) return false;
    m_focus = node->object;
    reveal(t, *node);
    placeRing(node);
    return true;
}

void Accessibility::clearFocus() {
    m_focus.reset();
    placeRing(nullptr);
}

bool Accessibility::moveFocus(int direction) {
    const AccessTree t = build();
    std::vector<const AccessNode*> controls;
    for (const auto& n : t.nodes)
        if (n.isFocusable()) controls.push_back(&n);
    if (controls.empty()) {
        clearFocus();
        return false;
    }
    // Object ids start at 1, so the 0 for no focus matches no control and leaves at as -1.
    const std::uint64_t current = focusedId();
    const auto count = static_cast<int>(controls.size());
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (controls[static_cast<std::size_t>(i)]->id == current) at = i;
    int next = 0;
    // With no current control, forward starts at the first and backward at the last. Otherwise the
    // index wraps; adding count keeps it from going negative: of 3 controls, stepping back from 0
    // gives (-1 + 3) % 3 = 2.
    if (at < 0) next = direction > 0 ? 0 : count - 1;
    else next = ((at + direction) % count + count) % count;
    return focus(controls[static_cast<std::size_t>(next)]->id);
}

// Moves among the enabled controls of the focused node's own list, skipping the others, and does
// not wrap. Returns false at either end.
bool Accessibility::moveInList(int direction) {
    const AccessTree t = build();
    const AccessNode* current = t.find(focusedId());
    if (!current || current->list < 0) return false;
    std::vector<const AccessNode*> items;
    for (const auto& n : t.nodes)
        if (n.list == current->list && n.isFocusable()) items.push_back(&n);
    // Compares addresses, which works because current and the items point into the same tree.
    const auto it = std::find(items.begin(), items.end(), current);
    if (it == items.end()) return false;
    const auto at = it - items.begin() + direction;
    if (at < 0 || at >= static_cast<std::ptrdiff_t>(items.size())) return false;
    return focus(items[static_cast<std::size_t>(at)]->id);
}

// Does nothing for a node outside a list or a list without a scrollIntoView action.
void Accessibility::reveal(const AccessTree& t, const AccessNode& node) {
    if (node.list < 0) return;
    const auto list = t.lists[static_cast<std::size_t>(node.list)].lock();
    if (!list || !list->accessInfo() || !list->accessInfo()->scrollIntoView) return;
    const auto object = node.object.lock();
    if (object) list->accessInfo()->scrollIntoView(object->contentBounds());
}

// Needs neither focus nor a control role, only a node that is not disabled. True means the touches
// were posted, not that something responded to them.
bool Accessibility::activate(std::uint64_t id) {
    const AccessTree t = build();
    const AccessNode* node = t.find(id);
    if (!node || node->disabled) return false;
    reveal(t, *node);
    const auto object = node->object.lock();
    if (!object) return false;
    // Bounds are read after reveal, since scrolling may have moved the object. The tap goes to the
    // middle of the part that shows: with x 96 to 672 visible, an object from 600 to 700 is tapped
    // at 636.
    Box area = intersect(object->contentBounds(), m_rt.content().visibleBox());
    if (node->list >= 0)
        if (const auto list = t.lists[static_cast<std::size_t>(node->list)].lock())
            area = intersect(area, list->contentBounds());
    if (area.empty()) return false;
    const Point p = area.center();
    m_rt.postTouch(TouchPhase::Began, p.x, p.y, kTouchId);
    m_rt.postTouch(TouchPhase::Ended, p.x, p.y, kTouchId);
    return true;
}

// The action gets only a direction, so a step of 5 arrives as 1. The locked object stays alive
// while its action runs.
bool Accessibility::adjust(std::uint64_t id, int step) {
    const AccessTree t = build();
    const AccessNode* node = t.find(id);
    if (!node || node->disabled || !node->adjustable) return false;
    const auto object = node->object.lock();
    if (!object || !object->accessInfo() || !object->accessInfo()->adjust) return false;
    object->accessInfo()->adjust(step > 0 ? 1 : -1);
    return true;
}

// Both kinds of listener draw ids from one counter, so an id belongs to a single listener and
// removeListener can try both maps.
std::uint64_t Accessibility::addTreeListener(TreeListener listener) {
    m_treeListeners[m_nextListener] = std::move(listener);
    return m_nextListener++;
}

std::uint64_t Accessibility::addAnnounceListener(AnnounceListener listener) {
    m_announceListeners[m_nextListener] = std::move(listener);
    return m_nextListener++;
}

void Accessibility::removeListener(std::uint64_t id) {
    m_treeListeners.erase(id);
    m_announceListeners.erase(id);
}

void Accessibility::announce(const std::string& text) {
    if (text.empty()) return;
    // A listener may add or remove listeners.
    const auto listeners = m_announceListeners;
    for (const auto& [id, l] : listeners) l(text);
}

// Speaks alerts that are new or reworded since the last call. An alert that left the tree is
// forgotten, so it is spoken again if it returns.
void Accessibility::announceAlerts(const AccessTree& t) {
    std::map<std::uint64_t, std::string> now;
    std::vector<std::string> said;
    for (const auto& n : t.nodes) {
        if (n.role != AccessRole::Alert) continue;
        const auto was = m_alerts.find(n.id);
        if (was == m_alerts.end() || was->second != n.label) said.push_back(n.label);
        now[n.id] = n.label;
    }
    // The record is replaced before anything is spoken, so listeners run when this state is
    // already up to date.
    m_alerts = std::move(now);
    for (const auto& text : said) announce(text);
}

// Null, an expired object or one with no part showing hides the ring; the group is kept for the
// next focus.
void Accessibility::placeRing(const AccessNode* node) {
    const auto object = node ? node->object.lock() : nullptr;
    if (!object) {
        if (m_ring) m_ring->setVisible(false);
        return;
    }
    // Takes live bounds rather than the node's stored ones, which may predate a scroll by reveal.
    Box box = intersect(object->contentBounds(), m_rt.content().visibleBox());
    // Within a list only the part the list shows.
    for (const Group* p = object->parent(); p; p = p->parent())
        if (p->accessInfo() && p->accessInfo()->scrollIntoView) box = intersect(box, p->contentBounds());
    if (box.empty()) {
        if (m_ring) m_ring->setVisible(false);
        return;
    }
    if (!m_ring) {
        m_ring = std::make_shared<Group>();
        m_ring->setName("focus ring");
        m_ring->access().hidden = true;
        // The wider halo is added first and the ink over it, leaving a light edge beside the dark
        // line. The size of 1 is provisional, as the real one is set below on each placement.
        for (const auto& [width, colour] : {std::pair{ringHaloWidth, ringHalo}, std::pair{ringInkWidth, ringInk}}) {
            auto edge = m_ring->add<RoundedRect>(1, 1, ringRadius);
            edge->setFillColor({0, 0, 0, 0});
            edge->setStroke(width, colour);
        }
        m_rt.stage().root().insert(m_ring);
    }
    m_ring->setVisible(true);
    // Around the object, but never cut off by the screen's edge (a row as wide as the screen).
    const Box screen = m_rt.content().visibleBox();
    // Half the halo's width is kept inside the screen. For a row from 96 to 672 on a screen just
    // as wide, the gap alone would give 92 to 676; the ring runs from 100 to 668.
    const double inset = ringHaloWidth / 2;
    const Box ring{std::max(box.left - kRingGap, screen.left + inset), std::max(box.top - kRingGap, screen.top + inset),
                   std::min(box.right + kRingGap, screen.right - inset), std::min(box.bottom + kRingGap, screen.bottom - inset)};
    const Point c = ring.center();
    // The cast holds only while the ring's children are the rounded rectangles made above.
    for (const auto& child : m_ring->children()) {
        auto& edge = static_cast<RoundedRect&>(*child);
        edge.setSize(ring.width(), ring.height());
        edge.setPosition(c.x, c.y);
    }
}

// A removed focus is cleared before the early returns, so its ring goes even when nobody listens.
void Accessibility::update() {
    auto focused = m_focus.lock();
    if (focused && focused->isRemoved()) {
        clearFocus();
        focused.reset();
    }
    const bool listening = !m_treeListeners.empty() || !m_announceListeners.empty();
    if (!focused && !listening) return;
    if (!m_rt.stage().isDirty()) return;  // nothing moved since the last frame drawn
    AccessTree t = tree();
    if (focused) {
        const AccessNode* node = t.find(focused->id());
        if (node) placeRing(node);
        else clearFocus();
    }
    if (!listening) return;
    // Copied so that a listener may add or remove listeners during the loop; such changes take
    // effect at the next round.
    const auto listeners = m_treeListeners;
    for (const auto& [id, l] : listeners) l(t);
    announceAlerts(t);
}

}  // namespace engine
