#pragma once
// What an object tells assistive technology about itself: a screen reader, the keyboard focus,
// the browser's ARIA mirror (engine/a11y/access_tree.h builds the tree from these).
//
// An object without a role of its own is not a node, but its texts are: every shown text is a
// `Text` node of what it reads, unless a control absorbs it (a text below the control, or one
// lying on it whose words the control's label or hint already says) or it is hidden.

#include "engine/geometry.h"

#include <functional>
#include <string>

namespace engine {

enum class AccessRole { None, Button, Switch, TextField, Adjustable, ListItem, Image, Text, Alert };

// On/off for a switch, checked for a list item or a toggle button; None: not a two-state control.
enum class AccessToggle { None, Off, On };

struct AccessInfo {
    AccessRole role = AccessRole::None;
    std::string label;        // Italian, as a person says it: "Aggiungi ai preferiti"
    std::string hint;         // read after the label: "1707 frasi"
    std::string value;        // an adjustable's or a field's current value, when not valueOf
    std::function<std::string()> valueOf;  // the value asked for as the tree is built
    bool selected = false;
    AccessToggle toggle = AccessToggle::None;
    bool disabled = false;
    // Not in the tree, nor anything below: decoration, or a caption a control already says.
    bool hidden = false;
    // While shown on the screen, nothing drawn under it is in the tree (a panel, a dim layer).
    bool modal = false;
    // An adjustable's step up (+1) or down (-1), as a person's swipe or arrow key makes it.
    std::function<void(int step)> adjust;
    // A scrolling list: brings a box of its content (content units) into view, at once.
    std::function<void(const Box& contentBox)> scrollIntoView;

    bool isControl() const {
        return role != AccessRole::None && role != AccessRole::Text && role != AccessRole::Image &&
               role != AccessRole::Alert;
    }
};

// "button", "switch", "text field", "adjustable", "list item", "image", "text", "alert".
const char* accessRoleName(AccessRole role);

}  // namespace engine
