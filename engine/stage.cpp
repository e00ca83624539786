/*
 * Builds the layer tree and routes touches through it. A touch goes to its focused object if it
 * has one, else along the list that hitTest gathers front to back, and its end may add a tap. Two
 * maps keyed by touch id carry the state between phases: one holds where the touch began and
 * whether it lost its focused object, the other which object has the focus.
 */
#include "engine/stage.h"

#include <cmath>

namespace engine {

Stage::Stage(ContentArea area)
    : m_root(std::make_shared<Group>()),
      m_scenes(m_root->add<Group>()),
      m_overlay(m_root->add<Group>()),
      m_system(m_root->add<Group>()),
      m_content(area) {
    m_root->setName("stage");
    m_scenes->setName("scenes");
    m_overlay->setName("overlay");
    m_system->setName("system");
    // The root writes into this stage's own flag, so the destructor takes the pointer back in case
    // someone else still holds the root.
    m_root->setDirtySink(&m_dirty);
}

Stage::~Stage() { m_root->setDirtySink(nullptr); }

void Stage::setContent(const ContentArea& area) {
    m_content = area;
    m_dirty = true;
}

void Stage::setFocus(DisplayObject* object, int touchId) {
    if (!object) {
        m_focus.erase(touchId);
        return;
    }
    m_focus[touchId] = object->weak_from_this();
}

DisplayObject* Stage::focus(int touchId) const {
    auto it = m_focus.find(touchId);
    if (it == m_focus.end()) return nullptr;
    auto o = it->second.lock();
    return o && !o->isRemoved() ? o.get() : nullptr;
}

void Stage::collect(const std::shared_ptr<DisplayObject>& object, const Affine& parent, Point p,
                    std::vector<std::shared_ptr<DisplayObject>>& out, bool& anyHit) const {
    const bool hidden = !object->isVisible() || object->alpha() <= 0;
    // An invisible object still takes part when it is marked hit-testable.
    if (hidden && !object->isHitTestable()) return;
    const Affine m = parent * object->localTransform();
    if (object->kind() == ObjectKind::Group) {
        const auto& group = static_cast<const Group&>(*object);
        if (object.get() == m_scenes.get() && !m_scenesInteractive) return;
        if (group.clip() && (!m.invertible() || !group.clip()->contains(m.inverse().apply(p)))) return;
        // A group has no area of its own: it joins the list only when something inside it was hit,
        // and after its children. The separate flag keeps hits in sibling groups from counting for
        // this one.
        bool childHit = false;
        const auto& kids = group.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) collect(*it, m, p, out, childHit);
        if (childHit) {
            out.push_back(object);
            anyHit = true;
        }
        return;
    }
    if (!m.invertible()) return;
    if (object->hitsLocal(m.inverse().apply(p))) {
        out.push_back(object);
        anyHit = true;
    }
}

std::vector<std::shared_ptr<DisplayObject>> Stage::hitTest(Point p) const {
    std::vector<std::shared_ptr<DisplayObject>> out;
    bool hit = false;
    collect(m_system, m_root->localTransform(), p, out, hit);
    if (m_systemModal) return out;
    collect(m_overlay, m_root->localTransform(), p, out, hit);
    collect(m_scenes, m_root->localTransform(), p, out, hit);
    return out;
}

void Stage::touch(TouchPhase phase, double x, double y, int id, double time) {
    // A phase for an unknown id, such as a move without a beginning, starts a touch at that point.
    // A real beginning also clears a focus left under a reused id.
    if (phase == TouchPhase::Began || !m_touches.count(id)) {
        m_touches[id] = TouchState{x, y, false};
        if (phase == TouchPhase::Began) m_focus.erase(id);
    }
    TouchState& state = m_touches[id];
    TouchEvent event{phase, x, y, state.xStart, state.yStart, id, time, nullptr, this};

    if (auto it = m_focus.find(id); it != m_focus.end()) {
        auto target = it->second.lock();
        // Walks up to the topmost parent, since an object can be alive and not removed yet no
        // longer hang under this stage's root.
        const DisplayObject* top = target.get();
        while (top && top->parent()) top = top->parent();
        if (target && !target->isRemoved() && top == m_root.get()) {
            target->dispatchTouch(event);
        } else {
            m_focus.erase(id);
            state.orphaned = true;
        }
    } else if (!state.orphaned) {
        for (auto& object : hitTest({x, y})) {
            // The list owns its objects, so one removed by an earlier listener still exists here
            // and is skipped.
            if (object->isRemoved()) continue;
            if (object->dispatchTouch(event)) break;
        }
    }

    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        const TouchState ended = m_touches[id];
        m_touches.erase(id);
        m_focus.erase(id);
        // Moving 6 across and 8 down is a distance of 10 and still a tap. The tap is sent even if
        // a listener took the touch, and to a fresh hit test, as listeners may have changed the
        // tree.
        const bool near = std::hypot(x - ended.xStart, y - ended.yStart) <= kTapSlop;
        if (phase == TouchPhase::Ended && near && !ended.orphaned) {
            TapEvent tap{x, y, 1, nullptr, this};
            for (auto& object : hitTest({x, y})) {
                if (object->isRemoved() || !object->hasTapListener()) continue;
                if (object->dispatchTap(tap)) break;
            }
        }
    }
}

}  // namespace engine
