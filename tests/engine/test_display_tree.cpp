/*
 * Builds small trees of groups and rectangles and checks who owns whom, in what order, and where
 * things land on the content area. The ordering test names its rectangles with single letters, so
 * that the child list reads as a string, back to front. The bounds tests use round numbers, so
 * that each expected edge can be worked out by hand from position, scale and anchor.
 */
#include "engine/group.h"
#include "engine/shapes.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::string order(const Group& g) {
    std::string s;
    for (const auto& c : g.children()) s += c->name();
    return s;
}

std::shared_ptr<Rect> named(Group& g, const char* name) {
    auto r = g.add<Rect>(10, 10);
    r->setName(name);
    return r;
}

TEST(DisplayTree, InsertAtIndexFrontBackAndMoveBetweenGroups) {
    auto root = std::make_shared<Group>();
    auto a = named(*root, "a");
    auto b = named(*root, "b");
    auto c = std::make_shared<Rect>(1, 1);
    c->setName("c");
    root->insert(1, c);
    // Indexes count from 0: inserting at 1 puts c after a. toFront then moves a to the end of the
    // list, as later children are nearer the front.
    EXPECT_EQ(order(*root), "acb");
    a->toFront();
    EXPECT_EQ(order(*root), "cba");
    a->toBack();
    EXPECT_EQ(order(*root), "acb");

    auto other = root->add<Group>();
    other->insert(b);  // moves, does not copy
    EXPECT_EQ(b->parent(), other.get());
    EXPECT_EQ(root->indexOf(*b), -1);
    EXPECT_EQ(other->numChildren(), 1u);
    EXPECT_FALSE(other->insert(root)) << "a group cannot hold its own ancestor";
}

TEST(DisplayTree, RemovedSubtreeIsDeadForGood) {
    auto root = std::make_shared<Group>();
    auto g = root->add<Group>();
    auto child = g->add<Rect>(5, 5);
    g->removeSelf();
    EXPECT_TRUE(g->isRemoved());
    EXPECT_TRUE(child->isRemoved()) << "children go with their group";
    EXPECT_EQ(root->numChildren(), 0u);
    EXPECT_FALSE(root->insert(child)) << "a removed object cannot come back";
    // The child outlives its group here, so its parent link must read as null rather than point at
    // the dead group.
    g.reset();  // the group dies while the child is still held
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(DisplayTree, ContentBoundsFollowAnchorRotationAndScaleThroughAncestors) {
    auto root = std::make_shared<Group>();
    auto g = root->add<Group>();
    g->setPosition(100, 200);
    g->setScale(2, 2);
    auto r = g->add<Rect>(40, 20);
    r->setAnchor(0, 0);
    r->setPosition(10, 10);
    Box b = r->contentBounds();
    // Left is 100 + 2 * 10 and top is 200 + 2 * 10; the size is doubled as well.
    EXPECT_DOUBLE_EQ(b.left, 120);
    EXPECT_DOUBLE_EQ(b.top, 220);
    EXPECT_DOUBLE_EQ(b.width(), 80);
    EXPECT_DOUBLE_EQ(b.height(), 40);

    r->setRotation(90);  // about its anchor, the top-left corner: the box swings to the left
    b = r->contentBounds();
    EXPECT_NEAR(b.left, 120 - 40, 1e-9);
    EXPECT_NEAR(b.right, 120, 1e-9);
    EXPECT_NEAR(b.bottom, 220 + 80, 1e-9);
    const Point back = r->contentToLocal(r->localToContent({3, 4}));
    EXPECT_NEAR(back.x, 3, 1e-9);
    EXPECT_NEAR(back.y, 4, 1e-9);
}

TEST(DisplayTree, AnchoredChildrenPutTheChosenCornerAtTheGroupsPosition) {
    auto root = std::make_shared<Group>();
    auto menu = root->add<Group>();
    auto item = menu->add<Rect>(250, 124);
    // This offset must not show in the result: the box spans 575 to 700 across, half of 250 wide,
    // ending at the group's own x.
    item->setPosition(1000, 1000);  // wherever the children are
    menu->setAnchorChildren(true);
    menu->setAnchor(1, 0);          // the top-right corner
    menu->setPosition(700, 100);
    menu->setScale(0.5, 0.5);       // scaling happens about that corner
    const Box b = menu->contentBounds();
    EXPECT_NEAR(b.right, 700, 1e-9);
    EXPECT_NEAR(b.top, 100, 1e-9);
    EXPECT_NEAR(b.width(), 125, 1e-9);
    EXPECT_NEAR(b.height(), 62, 1e-9);
}

}  // namespace
}  // namespace engine
