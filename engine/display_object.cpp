/*
 * Keeps the placement, visibility, listeners and lifetime of one object in the display tree.
 * Setters that alter something report through changed(), which walks up the parents to tell the
 * root that a redraw is due. Transforms, bounds and effective alpha are not cached but worked out
 * on request along the same parent chain. Removal detaches the object, then marks it so that it
 * gets no more touches or taps.
 */
#include "engine/display_object.h"

#include "engine/group.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
// Starts at 1, which leaves 0 free to mean no object; the atomic counter keeps ids distinct across
// threads.
std::uint64_t nextObjectId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

DisplayObject::DisplayObject() : m_id(nextObjectId()) {}

DisplayObject::~DisplayObject() = default;

// Created on first use. The caller may write through the reference, so a change is reported in
// advance; writes through a reference kept for later are not reported.
AccessInfo& DisplayObject::access() {
    if (!m_access) m_access = std::make_unique<AccessInfo>();
    changed();
    return *m_access;
}

// Raises the subtree version of each ancestor, not of the object itself. The dirty flag is set
// only when the topmost object is a group with a sink, so changes in a detached tree just count
// versions.
void DisplayObject::changed() {
    const DisplayObject* top = this;
    while (top->m_parent) {
        ++top->m_parent->m_subtreeVersion;
        top = top->m_parent;
    }
    if (top->kind() == ObjectKind::Group) {
        const auto* root = static_cast<const Group*>(top);
        if (root->m_dirtySink) *root->m_dirtySink = true;
    }
}

// For changes to the object's own picture. Moving, turning, scaling or fading calls changed()
// alone and leaves the content version as it was.
void DisplayObject::contentChanged() {
    ++m_contentVersion;
    changed();
}

void DisplayObject::setX(double x) {
    // Setting an equal value must not mark the stage dirty, or idle frames would count as changed;
    // the other setters with this test rely on the same rule.
    if (x == m_x) return;
    m_x = x;
    changed();
}

void DisplayObject::setY(double y) {
    if (y == m_y) return;
    m_y = y;
    changed();
}

void DisplayObject::setPosition(double x, double y) {
    if (x == m_x && y == m_y) return;
    m_x = x;
    m_y = y;
    changed();
}

void DisplayObject::setAnchor(double ax, double ay) {
    m_anchorX = ax;
    m_anchorY = ay;
    // A shape's picture is laid out around its anchor.
    contentChanged();
}

void DisplayObject::setRotation(double degrees) {
    if (degrees == m_rotation) return;
    m_rotation = degrees;
    changed();
}

void DisplayObject::setScale(double sx, double sy) {
    if (sx == m_xScale && sy == m_yScale) return;
    m_xScale = sx;
    m_yScale = sy;
    changed();
}

void DisplayObject::setAlpha(double alpha) {
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == m_alpha) return;
    m_alpha = alpha;
    changed();
}

void DisplayObject::setVisible(bool visible) {
    if (visible == m_visible) return;
    m_visible = visible;
    changed();
}

// The anchor is the local origin: a width of 100 with anchor 0.5 spans -50 to 50, with anchor 0 it
// spans 0 to 100.
Box DisplayObject::localBox() const {
    const double w = width(), h = height();
    return {-m_anchorX * w, -m_anchorY * h, (1 - m_anchorX) * w, (1 - m_anchorY) * h};
}

void DisplayObject::removeSelf() {
    if (m_removed) return;
    // The parent may hold the last reference; keep the object alive until this returns.
    auto self = shared_from_this();
    // Must come before detach, which cuts the link that changed() follows to the root.
    changed();
    if (m_parent) m_parent->detach(*this);
    markRemoved();
}

void DisplayObject::markRemoved() {
    m_removed = true;
    // Dropping the listeners also releases whatever they captured.
    m_touch = nullptr;
    m_tap = nullptr;
}

void DisplayObject::toFront() {
    if (m_parent) m_parent->moveChild(*this, true);
}

void DisplayObject::toBack() {
    if (m_parent) m_parent->moveChild(*this, false);
}

// The rightmost factor applies first: child offset, scale, rotation, then position. With x 100,
// scale 2 and no offset or rotation, a local x of 10 lands at 120.
Affine DisplayObject::localTransform() const {
    Affine m = Affine::translate(m_x, m_y);
    if (m_rotation != 0) m = m * Affine::rotate(m_rotation);
    if (m_xScale != 1 || m_yScale != 1) m = m * Affine::scale(m_xScale, m_yScale);
    return m * childOffset();
}

Affine DisplayObject::contentTransform() const {
    Affine m = localTransform();
    for (const DisplayObject* p = m_parent; p; p = p->m_parent) m = p->localTransform() * m;
    return m;
}

Box DisplayObject::contentBounds() const { return contentTransform().map(localBox()); }

// Alphas multiply up the chain, so 0.5 inside a parent of 0.5 gives 0.25; one hidden ancestor
// makes it 0.
double DisplayObject::effectiveAlpha() const {
    double a = 1;
    for (const DisplayObject* p = this; p; p = p->m_parent) {
        if (!p->m_visible) return 0;
        a *= p->m_alpha;
    }
    return a;
}

bool DisplayObject::dispatchTouch(TouchEvent& event) {
    if (!m_touch || m_removed) return false;
    event.target = this;
    // The listener may remove this object; hold it until the listener has returned.
    auto self = shared_from_this();
    // The listener is copied because removing the object clears m_touch while the call is still
    // running. Its return value is passed back to the caller.
    auto listener = m_touch;
    return listener(event);
}

bool DisplayObject::dispatchTap(TapEvent& event) {
    if (!m_tap || m_removed) return false;
    event.target = this;
    auto self = shared_from_this();
    auto listener = m_tap;
    return listener(event);
}

}  // namespace engine
