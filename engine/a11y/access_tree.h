#pragma once
// The accessibility tree: what a screen reader finds on the screen, derived from the display tree.
//
// A node is a control with a role, an image or an alert with a label, or a text a person reads.
// Only the current scene and what lies above it count; a shown object marked modal drops every
// node drawn under it (an open panel hides the screen below it), and while the system shows an
// alert or a sheet only the system's layer counts. Nodes are what is shown (hidden objects and
// transparent groups are not, invisible tap zones are) and on the screen, or in a scrolling list
// that is, wherever the list has scrolled them.
//
// Reading order follows the screen: top to bottom in lines, a line left to right (objects whose
// vertical centres lie within half the smaller one's height share a line); a scrolling list is
// read as one block at its place, its items in their own order.

#include "engine/a11y/access_info.h"
#include "engine/display_object.h"
#include "engine/stage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AccessNode {
    std::uint64_t id = 0;                 // the object's id: the same for as long as it lives
    std::weak_ptr<DisplayObject> object;
    AccessRole role = AccessRole::None;
    std::string label, hint, value;
    bool selected = false;
    AccessToggle toggle = AccessToggle::None;
    bool disabled = false;
    bool adjustable = false;              // has an adjust action
    bool focused = false;                 // set by Accessibility
    Box bounds;                           // content units
    Box visible;                          // the part on the screen (empty when scrolled away)
    int list = -1;                        // which scrolling list holds it (index into lists), or -1

    bool isControl() const {
        return role != AccessRole::None && role != AccessRole::Text && role != AccessRole::Image &&
               role != AccessRole::Alert;
    }
    // Reachable by Tab: a control that can be used now.
    bool isFocusable() const { return isControl() && !disabled; }
};

struct AccessTree {
    std::vector<AccessNode> nodes;                      // in reading order
    std::vector<std::weak_ptr<DisplayObject>> lists;    // the scrolling lists, by index

    const AccessNode* find(std::uint64_t id) const;
    // The node an object's own control is (itself or its nearest ancestor with a node), or null.
    const AccessNode* nodeFor(const DisplayObject& object) const;
};

// `currentScene`: the view of the scene that is current (null: every scene of the stage counts).
AccessTree buildAccessTree(const Stage& stage, const DisplayObject* currentScene);

// One node a line: ROLE "LABEL", its states (selected, on/off for a switch, checked/unchecked,
// disabled, focused, value="...") and x= y= w= h= in content units.
std::string dumpAccessTree(const AccessTree& tree);
std::string accessNodeLine(const AccessNode& node);

}  // namespace engine
