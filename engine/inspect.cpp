/*
 * Walks the display tree to list, find and print its objects. walk() visits a parent before its
 * children and siblings in their stored order, hidden ones included, and leaves the filtering to
 * its callers. The finders overwrite their result and do not stop early, so the last match wins.
 * Both dumps write texts through quoted() and numbers through formatNumber().
 */
#include "engine/inspect.h"

#include "engine/image.h"
#include "engine/shapes.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {
namespace {

template <class Fn>
void walk(const std::shared_ptr<DisplayObject>& object, int depth, Fn&& fn) {
    fn(object, depth);
    if (object->kind() == ObjectKind::Group)
        for (const auto& c : static_cast<const Group&>(*object).children()) walk(c, depth + 1, fn);
}

// The cast lets queries on a const stage hand out objects that callers can change. The root must
// be owned by a shared_ptr, or shared_from_this() throws.
std::shared_ptr<DisplayObject> rootOf(const Stage& stage) {
    return std::const_pointer_cast<DisplayObject>(stage.root().shared_from_this());
}

// There is no default case, so a compiler that checks switches can point out a kind added without
// a name.
const char* kindName(ObjectKind k) {
    switch (k) {
        case ObjectKind::Group: return "Group";
        case ObjectKind::Rect: return "Rect";
        case ObjectKind::RoundedRect: return "RoundedRect";
        case ObjectKind::Circle: return "Circle";
        case ObjectKind::Line: return "Line";
        case ObjectKind::Image: return "Image";
        case ObjectKind::SheetFrame: return "SheetFrame";
        case ObjectKind::Text: return "Text";
    }
    return "?";
}

}  // namespace

std::string formatNumber(double v) {
    // Without this, -0.004 would print as -0.00 and be trimmed to -0.
    if (std::abs(v) < 0.005) v = 0;
    // Two fixed decimals guarantee a point in any finite number, and trimming zeros stops there:
    // 12.50 becomes 12.5, and 100.00 becomes 100 with its own zeros kept.
    std::string s = fmt::format("{:.2f}", v);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '"' || ch == '\\') out += '\\';
        // Written as a backslash and an n, so a line break in a text cannot split a dump line.
        if (ch == '\n') {
            out += "\\n";
            continue;
        }
        out += ch;
    }
    return out + "\"";
}

std::vector<TextInfo> visibleTexts(const Stage& stage) {
    std::vector<TextInfo> out;
    const Box screen = stage.content().visibleBox();
    walk(rootOf(stage), 0, [&](const std::shared_ptr<DisplayObject>& o, int) {
        if (o->kind() != ObjectKind::Text || !o->isShown()) return;
        auto text = std::static_pointer_cast<Text>(o);
        if (text->text().empty()) return;
        const Box b = o->contentBounds();
        if (!b.intersects(screen)) return;
        out.push_back({text, b});
    });
    return out;
}

std::shared_ptr<Text> findVisibleText(const Stage& stage, const std::string& text) {
    std::shared_ptr<Text> found;
    for (const auto& t : visibleTexts(stage))
        if (t.object->text() == text) found = t.object;  // later in drawing order is on top
    return found;
}

// Finds hidden and off-screen objects too. When a parent and its child share the name, the child
// wins, since it is visited later.
std::shared_ptr<DisplayObject> findByName(const Stage& stage, const std::string& name) {
    std::shared_ptr<DisplayObject> found;
    walk(rootOf(stage), 0, [&](const std::shared_ptr<DisplayObject>& o, int) {
        if (o->name() == name) found = o;
    });
    return found;
}

// A hit-testable object that fails isShown() still counts if its own isVisible() holds and its
// parent is shown, or if it has no parent.
std::shared_ptr<DisplayObject> findVisibleByName(const Stage& stage, const std::string& name) {
    std::shared_ptr<DisplayObject> found;
    const Box screen = stage.content().visibleBox();
    walk(rootOf(stage), 0, [&](const std::shared_ptr<DisplayObject>& o, int) {
        if (o->name() != name || !o->contentBounds().intersects(screen)) return;
        // An invisible tap zone still takes touches when it is hit-testable and its parents show.
        const bool touchable = o->isShown() || (o->isHitTestable() && o->isVisible() &&
                                                (!o->parent() || o->parent()->isShown()));
        if (touchable) found = o;
    });
    return found;
}

// A Rect named bg one level down gives, after two spaces, Rect "bg" x=0 y=0 w=320 h=480 alpha=1.
// Rotation, scale and hidden appear only when they differ from the defaults; hidden tells of the
// object's own flag, not of a hidden parent.
std::string dumpTree(const Stage& stage) {
    std::string out;
    walk(rootOf(stage), 0, [&](const std::shared_ptr<DisplayObject>& o, int depth) {
        const Box b = o->contentBounds();
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ');
        out += kindName(o->kind());
        if (!o->name().empty()) out += " " + quoted(o->name());
        // The kind is checked before each static_cast, which does no check of its own.
        if (o->kind() == ObjectKind::Text) out += " text=" + quoted(static_cast<const Text&>(*o).text());
        if (o->kind() == ObjectKind::Image) out += " path=" + quoted(static_cast<const Image&>(*o).path());
        out += fmt::format(" x={} y={} w={} h={} alpha={}", formatNumber(b.left), formatNumber(b.top),
                           formatNumber(b.width()), formatNumber(b.height()), formatNumber(o->alpha()));
        if (o->rotation() != 0) out += " rotation=" + formatNumber(o->rotation());
        if (o->xScale() != 1 || o->yScale() != 1)
            out += fmt::format(" scale={},{}", formatNumber(o->xScale()), formatNumber(o->yScale()));
        if (!o->isVisible()) out += " hidden";
        out += "\n";
    });
    return out;
}

// Built on visibleTexts(), so it leaves out the hidden, empty and off-screen texts that dumpTree()
// still lists.
std::string dumpTexts(const Stage& stage) {
    std::string out;
    for (const auto& t : visibleTexts(stage))
        out += fmt::format("{} x={} y={} w={} h={}\n", quoted(t.object->text()), formatNumber(t.bounds.left),
                           formatNumber(t.bounds.top), formatNumber(t.bounds.width()), formatNumber(t.bounds.height()));
    return out;
}

}  // namespace engine
