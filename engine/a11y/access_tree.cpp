/*
 * Builds a flat list of what a screen reader can reach by walking the stage's display objects, and
 * prints that list as text. A Context passed down the walk carries what the ancestors decide:
 * whether anything is shown, the enclosing list, the clip and the control that takes the texts.
 * The finished nodes go through two passes, first dropping captions their control already says,
 * then sorting into reading order. Side arrays run in step with the nodes by index while they are
 * collected, so the passes cannot be swapped.
 */
#include "engine/a11y/access_tree.h"

#include "engine/group.h"
#include "engine/inspect.h"
#include "engine/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace engine {

const char* accessRoleName(AccessRole role) {
    switch (role) {
        case AccessRole::None: return "none";
        case AccessRole::Button: return "button";
        case AccessRole::Switch: return "switch";
        case AccessRole::TextField: return "text field";
        case AccessRole::Adjustable: return "adjustable";
        case AccessRole::ListItem: return "list item";
        case AccessRole::Image: return "image";
        case AccessRole::Text: return "text";
        case AccessRole::Alert: return "alert";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "none";
}

// A linear search. The pointer goes into the tree's own vector, so it lasts only as long as the
// tree is neither changed nor destroyed.
const AccessNode* AccessTree::find(std::uint64_t id) const {
    for (const auto& n : nodes)
        if (n.id == id) return &n;
    return nullptr;
}

// Climbs from the object to its nearest ancestor with a node, so a text absorbed by the button
// around it resolves to that button. Null when nothing up to the root has one.
const AccessNode* AccessTree::nodeFor(const DisplayObject& object) const {
    for (const DisplayObject* o = &object; o; o = o->parent())
        if (const AccessNode* n = find(o->id())) return n;
    return nullptr;
}

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Boxes that do not meet give an inverted box, not an empty one: spans 0..10 and 20..30 come out
// as left 20, right 10.
Box intersect(const Box& a, const Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Works byte by byte, so in the default C locale only A to Z change and accented UTF-8 letters
// must already match in case. The cast matters because tolower is undefined for a negative char.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A text's lines read as one.
std::string oneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

// Passed by value down the walk, so what one branch sets never reaches its siblings.
struct Context {
    bool shown = true;   // every ancestor is visible and not transparent
    // Index into the tree's lists, -1 outside a list.
    int list = -1;
    // Infinite at the start, so outside a scrolling list only the screen limits a node's visible
    // part.
    Box clip{-kInf, -kInf, kInf, kInf};
    int control = -1;    // the node whose subtree this is: it absorbs the texts
};

class Builder {
public:
    Builder(const Stage& stage, const DisplayObject* current)
        : m_stage(stage), m_current(current), m_screen(stage.content().visibleBox()) {}

    // The root's own access info is not consulted, only its children. Moving the tree out leaves
    // the builder spent: one builder makes one tree.
    AccessTree build() {
        const Group& root = m_stage.root();
        Context c;
        if (m_stage.isSystemModal()) {
            walk(stage().systemLayer(), c);
        } else {
            for (const auto& child : root.children()) walk(*child, c);
        }
        // Must come before order(), which rearranges the nodes while m_extra still follows the
        // order of the walk.
        absorbLyingTexts();
        order();
        return std::move(m_tree);
    }

private:
    // The layers are reached through the stage's non-const accessors; nothing here changes them.
    Stage& stage() const { return const_cast<Stage&>(m_stage); }

    void walk(const DisplayObject& o, Context c) {
        if (!o.isVisible()) return;
        const bool ownShown = o.alpha() > 0;
        // A fully transparent object that still takes touches goes on: it can be a control itself,
        // a bare tap zone, but its children are walked as not shown and give no nodes.
        if (!ownShown && !o.isHitTestable()) return;
        const AccessInfo* info = o.accessInfo();
        if (info && info->hidden) return;
        if (m_current && &o == &stage().scenesLayer()) {
            walkScenes(static_cast<const Group&>(o), c);
            return;
        }
        const Box b = o.contentBounds();
        if (info && info->modal && c.shown && ownShown && b.intersects(m_screen)) {
            // What was collected so far came earlier in the walk, so it lies beneath this object.
            // The lists stay, because indexes into them may still be in use; those left without
            // nodes are skipped in order().
            m_tree.nodes.clear();
            m_extra.clear();
            // The index pointed into the nodes just cleared.
            c.control = -1;
        }
        // Inside a list, rows scrolled off the screen are kept too, so that they can be reached
        // and brought into view.
        const bool onScreen = c.list >= 0 || b.intersects(m_screen);
        int self = -1;
        if (c.shown && onScreen) {
            if (info && info->role != AccessRole::None && info->role != AccessRole::Text) {
                self = addNode(o, *info, b, c);
            } else if (o.kind() == ObjectKind::Text && ownShown) {
                addText(static_cast<const Text&>(o), info, b, c);
            }
        }
        if (o.kind() != ObjectKind::Group) return;
        Context inner = c;
        inner.shown = c.shown && ownShown;
        if (self >= 0) inner.control = self;
        if (info && info->scrollIntoView) {
            // A list within a list adds no entry of its own: its rows belong to the outermost one,
            // and only the clip narrows. m_listBoxes grows together with the lists, as order()
            // reads both by the same index.
            if (c.list < 0) {
                inner.list = static_cast<int>(m_tree.lists.size());
                m_tree.lists.push_back(std::const_pointer_cast<DisplayObject>(o.shared_from_this()));
                m_listBoxes.push_back(intersect(b, m_screen));
            }
            inner.clip = intersect(c.clip, b);
        }
        for (const auto& child : static_cast<const Group&>(o).children()) walk(*child, inner);
    }

    // Takes only the current scene, found by identity among the layer's direct children, so
    // another scene still present in the layer adds nothing.
    void walkScenes(const Group& scenes, const Context& c) {
        if (!scenes.isVisible() || scenes.alpha() <= 0) return;
        for (const auto& child : scenes.children())
            if (child.get() == m_current) walk(*child, c);
    }

    int addNode(const DisplayObject& o, const AccessInfo& info, const Box& b, const Context& c) {
        AccessNode n;
        n.id = o.id();
        // shared_from_this needs the object to be held by a shared_ptr already.
        n.object = std::const_pointer_cast<DisplayObject>(o.shared_from_this());
        n.role = info.role;
        n.label = info.label;
        n.hint = info.hint;
        // valueOf wins over the stored value and is called once here, so the node holds the value
        // as of this build.
        n.value = info.valueOf ? info.valueOf() : info.value;
        n.selected = info.selected;
        n.toggle = info.toggle;
        n.disabled = info.disabled;
        n.adjustable = static_cast<bool>(info.adjust);
        n.bounds = b;
        n.visible = intersect(intersect(b, c.clip), m_screen);
        n.list = c.list;
        m_tree.nodes.push_back(std::move(n));
        // One entry for each node, added at the same moment, keeps the two vectors aligned.
        m_extra.emplace_back();
        return static_cast<int>(m_tree.nodes.size()) - 1;
    }

    void addText(const Text& t, const AccessInfo* info, const Box& b, const Context& c) {
        std::string text = info && !info->label.empty() ? info->label : oneLine(t.text());
        if (text.empty()) return;
        // Within a control the words are gathered, joined by spaces, instead of becoming a node.
        // They are used only if the control has no label of its own.
        if (c.control >= 0) {
            auto& into = m_extra[static_cast<std::size_t>(c.control)].collected;
            if (!into.empty()) into += " ";
            into += text;
            return;
        }
        AccessNode n;
        n.id = t.id();
        n.object = std::const_pointer_cast<DisplayObject>(t.shared_from_this());
        n.role = AccessRole::Text;
        n.label = std::move(text);
        n.bounds = b;
        n.visible = intersect(intersect(b, c.clip), m_screen);
        n.list = c.list;
        m_tree.nodes.push_back(std::move(n));
        m_extra.push_back(Extra{{}, info && !info->label.empty()});
    }

    // A caption drawn on a control (a menu item's label beside its tap zone, a row's phrase) is
    // said by the control when the control's words hold it; an unlabelled control takes it.
    void absorbLyingTexts() {
        auto& nodes = m_tree.nodes;
        // Controls first take the texts of their own subtree; otherwise a caption merely lying on
        // one could claim its empty label below.
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].label.empty() && !m_extra[i].collected.empty()) nodes[i].label = m_extra[i].collected;
        std::vector<bool> drop(nodes.size(), false);
        // A text belongs to a control when its centre is inside the control's bounds. With label
        // "Sport" and hint "120 frasi", a text "sport" or "120 frasi" is dropped, while "Novità"
        // stays a node. Once an unlabelled control has taken one text, the next is compared with
        // that new label.
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].role != AccessRole::Text || m_extra[i].explicitLabel) continue;
            const Point centre = nodes[i].bounds.center();
            const std::string words = lower(nodes[i].label);
            for (auto& control : nodes) {
                if (!control.isControl() || !control.bounds.contains(centre)) continue;
                if (control.label.empty()) {
                    control.label = nodes[i].label;
                    drop[i] = true;
                    break;
                }
                if (lower(control.label + " " + control.hint).find(words) != std::string::npos) {
                    drop[i] = true;
                    break;
                }
            }
        }
        // Dropped nodes are only marked until here, since erasing them in the loop would shift the
        // indexes shared with m_extra.
        std::vector<AccessNode> kept;
        kept.reserve(nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (!drop[i]) kept.push_back(std::move(nodes[i]));
        nodes = std::move(kept);
    }

    struct Item {
        Box box;
        int node = -1;  // or a list's block when -1
        int list = -1;
    };

    // Groups items into lines from top to bottom, then sorts each line from left to right. The
    // stable sorts keep the walk's order for ties.
    static void orderLines(std::vector<Item>& items) {
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.box.center().y < b.box.center().y; });
        std::vector<Item> out;
        out.reserve(items.size());
        std::size_t start = 0;
        while (start < items.size()) {
            const Item& anchor = items[start];
            std::size_t end = start + 1;
            while (end < items.size()) {
                const Item& it = items[end];
                // Measured from the line's first item, so a line cannot drift downwards item by
                // item. With an anchor 40 high centred at 100, an item 20 high has a reach of 10:
                // centred at 108 it joins, at 112 it starts the next line.
                const double reach = std::min(anchor.box.height(), it.box.height()) / 2;
                if (std::abs(it.box.center().y - anchor.box.center().y) > reach) break;
                ++end;
            }
            std::vector<Item> line(items.begin() + static_cast<std::ptrdiff_t>(start),
                                   items.begin() + static_cast<std::ptrdiff_t>(end));
            std::stable_sort(line.begin(), line.end(), [](const Item& a, const Item& b) { return a.box.left < b.box.left; });
            out.insert(out.end(), line.begin(), line.end());
            start = end;
        }
        items = std::move(out);
    }

    // Each list is ordered by itself and then takes one place among the other nodes, by its box on
    // the screen. Its rows so stay together: one scrolled far below the screen is still read
    // before a button under the list.
    void order() {
        auto& nodes = m_tree.nodes;
        std::vector<Item> top;
        std::vector<std::vector<Item>> lists(m_tree.lists.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const int list = nodes[i].list;
            Item it{nodes[i].bounds, static_cast<int>(i), list};
            if (list < 0) top.push_back(it);
            else lists[static_cast<std::size_t>(list)].push_back(it);
        }
        for (std::size_t l = 0; l < lists.size(); ++l) {
            if (lists[l].empty()) continue;
            orderLines(lists[l]);
            top.push_back(Item{m_listBoxes[l], -1, static_cast<int>(l)});
        }
        orderLines(top);
        std::vector<AccessNode> out;
        out.reserve(nodes.size());
        // Each node's index stands in exactly one place, in top or in one list, so no node is
        // moved from twice.
        for (const Item& it : top) {
            if (it.node >= 0) {
                out.push_back(std::move(nodes[static_cast<std::size_t>(it.node)]));
                continue;
            }
            for (const Item& in : lists[static_cast<std::size_t>(it.list)])
                out.push_back(std::move(nodes[static_cast<std::size_t>(in.node)]));
        }
        nodes = std::move(out);
    }

    const Stage& m_stage;
    const DisplayObject* m_current;
    Box m_screen;
    AccessTree m_tree;
    struct Extra {
        std::string collected;       // the texts the node's subtree showed
        bool explicitLabel = false;  // a text whose words were given, not read
    };
    std::vector<Extra> m_extra;  // by node
    std::vector<Box> m_listBoxes;
};

}  // namespace

// Without a current scene the scenes layer is walked like any other group, with all its visible
// scenes.
AccessTree buildAccessTree(const Stage& stage, const DisplayObject* currentScene) {
    return Builder(stage, currentScene).build();
}

std::string accessNodeLine(const AccessNode& n) {
    std::string line = fmt::format("{} {}", accessRoleName(n.role), quoted(n.label));
    if (n.selected) line += " selected";
    if (n.toggle != AccessToggle::None) {
        const bool on = n.toggle == AccessToggle::On;
        if (n.role == AccessRole::Switch) line += on ? " on" : " off";
        else line += on ? " checked" : " unchecked";
    }
    if (n.disabled) line += " disabled";
    if (n.focused) line += " focused";
    // An adjustable shows its value even when empty, so a missing one can be seen in the dump.
    if (!n.value.empty() || n.role == AccessRole::Adjustable) line += " value=" + quoted(n.value);
    line += fmt::format(" x={} y={} w={} h={}", formatNumber(n.bounds.left), formatNumber(n.bounds.top),
                        formatNumber(n.bounds.width()), formatNumber(n.bounds.height()));
    return line;
}

std::string dumpAccessTree(const AccessTree& tree) {
    std::string out;
    for (const auto& n : tree.nodes) out += accessNodeLine(n) + "\n";
    return out;
}

}  // namespace engine
