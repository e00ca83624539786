#pragma once
// The stage: the root of the display tree, its layers, the content area and touch routing.
//
// Layers, bottom to top: scenes (the scene manager's views), overlay (the app's objects above
// every scene), system (the system's own UI: alerts, notification banners). Touches go to the
// system layer first; while it is modal it takes every touch, hit or not. During a scene
// transition the scenes layer takes no new touches.
//
// Routing of one touch: if an object holds the focus for the touch id (setFocus), every later
// phase goes to it alone. Otherwise the touch goes to the objects under the point, topmost first
// (a group after its children), until a listener returns true. A focused object that is removed
// loses the focus and the rest of that touch goes nowhere. The focus ends with the touch. A touch
// that ends within a few units of where it began also sends a tap to the objects under the point.

#include "engine/content_area.h"
#include "engine/group.h"
#include "engine/touch_event.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

class Stage {
public:
    static constexpr double kTapSlop = 10;  // content units

    explicit Stage(ContentArea area);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Group& root() { return *m_root; }
    const Group& root() const { return *m_root; }
    Group& scenesLayer() { return *m_scenes; }
    Group& overlayLayer() { return *m_overlay; }
    Group& systemLayer() { return *m_system; }

    const ContentArea& content() const { return m_content; }
    void setContent(const ContentArea& area);

    // Set by any change below the root; the renderer clears it after drawing.
    bool isDirty() const { return m_dirty; }
    void markDirty() { m_dirty = true; }
    void clearDirty() { m_dirty = false; }

    // Focus: pass nullptr to release.
    void setFocus(DisplayObject* object, int touchId);
    DisplayObject* focus(int touchId) const;

    void setSystemModal(bool modal) { m_systemModal = modal; }
    bool isSystemModal() const { return m_systemModal; }
    void setScenesInteractive(bool on) { m_scenesInteractive = on; }
    bool scenesInteractive() const { return m_scenesInteractive; }

    void touch(TouchPhase phase, double x, double y, int id, double time);
    // Every object under the point that routing would consider, topmost first.
    std::vector<std::shared_ptr<DisplayObject>> hitTest(Point contentPoint) const;

private:
    struct TouchState {
        double xStart = 0, yStart = 0;
        bool orphaned = false;
    };
    void collect(const std::shared_ptr<DisplayObject>& object, const Affine& parent, Point p,
                 std::vector<std::shared_ptr<DisplayObject>>& out, bool& anyHit) const;

    std::shared_ptr<Group> m_root, m_scenes, m_overlay, m_system;
    ContentArea m_content;
    bool m_dirty = true;
    bool m_systemModal = false;
    bool m_scenesInteractive = true;
    std::map<int, std::weak_ptr<DisplayObject>> m_focus;
    std::map<int, TouchState> m_touches;
};

}  // namespace engine
