#pragma once
// The base of every object in the display tree.
//
// Objects are created with std::make_shared (Group::add does it) and owned by their parent group.
// removeSelf() takes an object and its subtree out of the tree for good: isRemoved() turns true,
// tweens, timers and touch captures that still refer to it let it go without touching it. Code
// that keeps a shared_ptr to a removed object keeps only an inert value.
//
// Geometry: (x, y) is the position of the object's anchor point in its parent's space; the anchor
// (0..1 on each axis, 0.5 by default) picks that point within the object's own box. Rotation (in
// degrees, clockwise) and scale apply about the anchor. A group's anchor is ignored unless it
// anchors its children (Group::setAnchorChildren).
//
// Hit testing: an object that is hidden (not visible, or alpha 0) is skipped together with its
// subtree, unless it is hit-testable (isHitTestable), which lets an invisible object take touches.
//
// Listeners may capture the stage or the runtime but must not capture a shared_ptr to the object
// that owns them (that would keep it alive forever); they receive the object as event.target.

#include "engine/a11y/access_info.h"
#include "engine/geometry.h"
#include "engine/touch_event.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Group;

enum class ObjectKind { Group, Rect, RoundedRect, Circle, Line, Image, SheetFrame, Text };

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject();

    virtual ObjectKind kind() const = 0;
    std::uint64_t id() const { return m_id; }

    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);

    double anchorX() const { return m_anchorX; }
    double anchorY() const { return m_anchorY; }
    void setAnchor(double ax, double ay);

    double rotation() const { return m_rotation; }
    void setRotation(double degrees);

    double xScale() const { return m_xScale; }
    double yScale() const { return m_yScale; }
    void setScale(double sx, double sy);
    void setXScale(double sx) { setScale(sx, m_yScale); }
    void setYScale(double sy) { setScale(m_xScale, sy); }

    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);  // clamped to [0, 1]

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isHitTestable() const { return m_hitTestable; }
    void setHitTestable(bool hitTestable) { m_hitTestable = hitTestable; }

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    // What a screen reader is told about the object (engine/a11y/access_info.h); null: nothing
    // of its own. access() makes it on first use; a change through it redraws the screen.
    const AccessInfo* accessInfo() const { return m_access.get(); }
    AccessInfo& access();

    // Unscaled size in content units.
    virtual double width() const = 0;
    virtual double height() const = 0;
    // The object's own box in its local space (the anchor point is the origin).
    virtual Box localBox() const;
    // Whether a point in local space lies on the object (its box, or less for round shapes).
    virtual bool hitsLocal(Point local) const { return localBox().contains(local); }

    Group* parent() const { return m_parent; }
    bool isRemoved() const { return m_removed; }
    void removeSelf();
    void toFront();
    void toBack();

    // Own position, rotation and scale (and a group's anchor offset): local space to parent space.
    Affine localTransform() const;
    // Local space to content space, through every ancestor.
    Affine contentTransform() const;
    Box contentBounds() const;
    Point localToContent(Point p) const { return contentTransform().apply(p); }
    Point contentToLocal(Point p) const { return contentTransform().inverse().apply(p); }
    // Own alpha times every ancestor's; 0 when the object or an ancestor is hidden.
    double effectiveAlpha() const;
    bool isShown() const { return effectiveAlpha() > 0; }

    void setTouchListener(TouchListener listener) { m_touch = std::move(listener); }
    void setTapListener(TapListener listener) { m_tap = std::move(listener); }
    bool hasTouchListener() const { return static_cast<bool>(m_touch); }
    bool hasTapListener() const { return static_cast<bool>(m_tap); }
    bool dispatchTouch(TouchEvent& event);
    bool dispatchTap(TapEvent& event);

    // Bumped whenever what the object draws changes (not its placement); the renderer's cache key.
    std::uint64_t contentVersion() const { return m_contentVersion; }

protected:
    DisplayObject();
    // The stage must be redrawn.
    void changed();
    // What the object draws changed: redraw, and re-rasterise cached pictures of it.
    void contentChanged();
    virtual Affine childOffset() const { return {}; }
    virtual void markRemoved();

private:
    friend class Group;

    std::uint64_t m_id;
    double m_x = 0, m_y = 0;
    double m_anchorX = 0.5, m_anchorY = 0.5;
    double m_rotation = 0;
    double m_xScale = 1, m_yScale = 1;
    double m_alpha = 1;
    bool m_visible = true;
    bool m_hitTestable = false;
    bool m_removed = false;
    std::string m_name;
    std::unique_ptr<AccessInfo> m_access;
    Group* m_parent = nullptr;
    TouchListener m_touch;
    TapListener m_tap;
    std::uint64_t m_contentVersion = 1;
};

}  // namespace engine
