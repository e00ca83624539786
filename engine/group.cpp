/*
 * Keeps the child list and the children's parent pointers in step while objects are added, moved,
 * reordered and detached. The group holds each child by shared_ptr and the child points back with
 * a raw m_parent, so insert, detach and the destructor update both sides. Bounds are worked out
 * from the children at each request, not stored.
 */
#include "engine/group.h"

#include <algorithm>
#include <cstdio>

namespace engine {

Group::~Group() {
    // Children that outlive the group through someone's shared_ptr must not see a dangling parent.
    for (auto& c : m_children) c->m_parent = nullptr;
}

bool Group::insert(const std::shared_ptr<DisplayObject>& child) { return insert(m_children.size(), child); }

// A null child, the group itself, a removed object or an ancestor is refused before either tree is
// touched.
bool Group::insert(std::size_t index, const std::shared_ptr<DisplayObject>& child) {
    if (!child || child.get() == this) return false;
    if (child->isRemoved()) {
        std::fprintf(stderr, "engine: a removed display object cannot be inserted again\n");
        return false;
    }
    for (const DisplayObject* p = this; p; p = p->parent())
        if (p == child.get()) return false;  // would make a cycle

    // `child` may refer to the very list element that detach() erases, so a copy keeps the object
    // alive.
    auto keep = child;
    if (child->m_parent) child->m_parent->detach(*child);
    // Clamped after the detach, which shortens the list when the child was already here: of three
    // children, one moved to index 3 lands at 2.
    index = std::min(index, m_children.size());
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->m_parent = this;
    if (isRemoved()) keep->markRemoved();
    childrenChanged();
    return true;
}

void Group::removeChildren() {
    auto children = m_children;  // removeSelf edits the list
    for (auto& c : children) c->removeSelf();
}

int Group::indexOf(const DisplayObject& child) const {
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == &child) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<DisplayObject> Group::detach(DisplayObject& child) {
    const int i = indexOf(child);
    if (i < 0) return nullptr;
    auto keep = m_children[static_cast<std::size_t>(i)];
    m_children.erase(m_children.begin() + i);
    keep->m_parent = nullptr;
    childrenChanged();
    return keep;
}

void Group::moveChild(DisplayObject& child, bool toFront) {
    const int i = indexOf(child);
    if (i < 0) return;
    auto keep = m_children[static_cast<std::size_t>(i)];
    m_children.erase(m_children.begin() + i);
    if (toFront)
        m_children.push_back(keep);
    else
        m_children.insert(m_children.begin(), keep);
    childrenChanged();
}

void Group::setClip(std::optional<Box> box) {
    m_clip = box;
    childrenChanged();
}

void Group::setAnchorChildren(bool on) {
    m_anchorChildren = on;
    childrenChanged();
}

// Calls changed() directly, so m_subtreeVersion is not bumped here: the children are the same.
void Group::setComposited(bool on) {
    if (on == m_composited) return;
    m_composited = on;
    changed();
}

void Group::childrenChanged() {
    ++m_subtreeVersion;
    changed();
}

Box Group::childrenBox() const {
    bool any = false;
    Box box;
    for (const auto& c : m_children) {
        const Box b = c->localTransform().map(c->localBox());
        // The first box replaces the zero box; united with it, a lone child spanning 10 to 20
        // would measure 0 to 20.
        box = any ? box.united(b) : b;
        any = true;
    }
    return box;
}

Affine Group::childOffset() const {
    if (!m_anchorChildren) return {};
    const Box b = childrenBox();
    // Brings the anchor point to the origin: bounds from 10 to 30 with anchor 0.5 shift by -20.
    return Affine::translate(-(b.left + anchorX() * b.width()), -(b.top + anchorY() * b.height()));
}

// Children live in the group's local space; the anchor offset is part of localTransform().
Box Group::localBox() const { return childrenBox(); }

void Group::markRemoved() {
    DisplayObject::markRemoved();
    for (auto& c : m_children) c->markRemoved();
}

}  // namespace engine
