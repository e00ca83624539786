#pragma once
// A display group: an ordered list of children drawn bottom (index 0) to top, each owned here.
// Inserting a child that already has a parent moves it. A removed object cannot be inserted again.
// A group's size is the bounding box of its children.

#include "engine/display_object.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Group : public DisplayObject {
public:
    Group() = default;
    ~Group() override;

    ObjectKind kind() const override { return ObjectKind::Group; }

    // Creates a T, puts it on top of this group and returns it.
    template <class T, class... Args>
    std::shared_ptr<T> add(Args&&... args) {
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        insert(object);
        return object;
    }

    bool insert(const std::shared_ptr<DisplayObject>& child);  // on top
    bool insert(std::size_t index, const std::shared_ptr<DisplayObject>& child);
    // Removes every child for good (removeSelf on each).
    void removeChildren();

    std::size_t numChildren() const { return m_children.size(); }
    const std::shared_ptr<DisplayObject>& child(std::size_t index) const { return m_children.at(index); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return m_children; }
    // Position of a child, or -1.
    int indexOf(const DisplayObject& child) const;

    // With anchor children on, the group's anchor picks a point of its children's bounds and the
    // group's position is where that point goes (scaling and rotation happen about it).
    void setAnchorChildren(bool on);
    bool anchorChildren() const { return m_anchorChildren; }

    double width() const override { return childrenBox().width(); }
    double height() const override { return childrenBox().height(); }
    Box localBox() const override;
    bool hitsLocal(Point) const override { return false; }  // a group is hit through its children

    // Children are drawn, and hit, only inside this box of the space they are placed in (a
    // scroll view's window onto its content). Nothing: no clipping.
    void setClip(std::optional<Box> box);
    const std::optional<Box>& clip() const { return m_clip; }

    // While composited, the renderer draws the children once into a picture of the whole screen
    // and reuses it, with the group's alpha applied to the picture, until something below
    // changes: a cross-fade then costs two blits a frame instead of two full redraws.
    void setComposited(bool on);
    bool isComposited() const { return m_composited; }
    // Bumped whenever anything below the group changes (not the group's own placement or alpha).
    std::uint64_t subtreeVersion() const { return m_subtreeVersion; }

    // Only the stage's root uses this: set when anything below changes.
    void setDirtySink(bool* sink) { m_dirtySink = sink; }

protected:
    Affine childOffset() const override;
    void markRemoved() override;

private:
    friend class DisplayObject;
    Box childrenBox() const;
    void childrenChanged();  // children's bounds in the group's own space, before the offset
    std::shared_ptr<DisplayObject> detach(DisplayObject& child);
    void moveChild(DisplayObject& child, bool toFront);

    std::vector<std::shared_ptr<DisplayObject>> m_children;
    bool m_anchorChildren = false;
    std::optional<Box> m_clip;
    bool* m_dirtySink = nullptr;
    bool m_composited = false;
    std::uint64_t m_subtreeVersion = 1;
};

}  // namespace engine
