#pragma once
// The runtime's accessibility: the tree of what is on the screen (engine/a11y/access_tree.h),
// the keyboard focus with the ring drawn around it, and the ways assistive technology acts.
//
// Keys (heard after the system's own UI, before the app's listeners):
//   tab / shift+tab   the focus moves to the next / previous control in reading order (around)
//   enter / space     the focused control is pressed: what a tap on it does
//   up / down         a focused adjustable steps up / down; in a list the focus moves to the
//                     item above / below
// Anything else (left, right, back...) goes on to the app. While a text field takes typing,
// enter and space are its own unless the focus is on another control.
//
// Pressing a control is a tap at the centre of its part on the screen, after its list has
// scrolled it into view: whatever a finger would set off there happens, and only that.
//
// The focus follows its object: it goes when the object is removed, hidden or covered by a
// panel. The ring lies above everything, 4 units outside the object, and takes no touches.
//
// Listeners (the browser's mirror of the tree): after each frame in which the screen changed,
// tree listeners get the new tree; an alert that appeared or changed its words is announced.

#include "engine/a11y/access_tree.h"
#include "engine/events.h"
#include "engine/group.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Runtime;

class Accessibility {
public:
    static constexpr int kTouchId = 1001;  // the touches a press makes
    static constexpr double kRingGap = 4;

    explicit Accessibility(Runtime& runtime);
    ~Accessibility();
    Accessibility(const Accessibility&) = delete;
    Accessibility& operator=(const Accessibility&) = delete;

    // The tree now, with the focused node marked.
    AccessTree tree() const;
    std::string dump() const { return dumpAccessTree(tree()); }

    bool onKey(const KeyEvent& key);
    // Whether the submit (or the typed text) that came with the last key belongs to the control
    // that key pressed, not to the text field; asked once per submit or text.
    bool takesSubmit();
    bool takesText(const std::string& utf8);
    // The queued input has all been handled: a key's submit or text came with it or not at all.
    void inputHandled() { m_swallowSubmit = m_swallowSpace = false; }

    // The focused object's id, 0 for none.
    std::uint64_t focusedId() const;
    // Focuses a control of the tree now (scrolled into view); false when it is none.
    bool focus(std::uint64_t id);
    void clearFocus();
    // Next (+1) or previous (-1) control in reading order, around; false when there is none.
    bool moveFocus(int direction);
    bool activate(std::uint64_t id);
    bool adjust(std::uint64_t id, int step);

    using TreeListener = std::function<void(const AccessTree&)>;
    using AnnounceListener = std::function<void(const std::string&)>;
    std::uint64_t addTreeListener(TreeListener listener);
    std::uint64_t addAnnounceListener(AnnounceListener listener);
    void removeListener(std::uint64_t id);
    // Something for a screen reader to say that is no node of the screen.
    void announce(const std::string& text);

    // Once a frame, from the run loop.
    void update();

private:
    bool pressKey(const std::string& key);
    AccessTree build() const;
    bool moveInList(int direction);
    void reveal(const AccessTree& tree, const AccessNode& node);
    void placeRing(const AccessNode* node);
    void announceAlerts(const AccessTree& tree);

    Runtime& m_rt;
    std::weak_ptr<DisplayObject> m_focus;
    std::shared_ptr<Group> m_ring;
    std::map<std::uint64_t, TreeListener> m_treeListeners;
    std::map<std::uint64_t, AnnounceListener> m_announceListeners;
    std::uint64_t m_nextListener = 1;
    std::map<std::uint64_t, std::string> m_alerts;  // the alerts on the screen, by id
    std::set<std::string> m_taken;  // keys held down whose press the focus took
    bool m_swallowSubmit = false;
    bool m_swallowSpace = false;
};

}  // namespace engine
