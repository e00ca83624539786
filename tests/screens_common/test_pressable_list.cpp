// The pressable list and grid: cells in place, a release reports its cell, a finger that moves
// more than 10 vertically scrolls the list instead, the content height and the thumb's share.
#include "screens/common/pressable_list.h"
#include "support/ui_fixture.h"

#include "engine/shapes.h"

namespace velmora::testing {
namespace {

using screens::PressableList;
using screens::PressableListOptions;

struct ListRig {
    ListRig(UiFixture& f, int columns, int cells, bool thumb = false) {
        PressableListOptions o;
        o.name = "test list";
        o.view.left = 0;
        o.view.top = 100;
        o.view.width = 600;
        o.view.height = 400;
        o.columns = columns;
        o.cellHeight = 100;
        o.topPadding = 20;
        o.bottomPadding = 30;
        if (thumb) o.thumb = screens::ScrollThumb::Options{600, 0.3, false};
        list = PressableList::create(f.runtime(), f.runtime().scenes().current()->view(), o);
        for (int i = 0; i < cells; ++i) {
            auto& cell = list->addCell("cell " + std::to_string(i));
            cell.group->add<engine::Rect>(50, 50)->setAnchor(0, 0);
            screens::CellPress press;
            press.onRelease = [this](std::size_t index, engine::PressControl&) { released.push_back(index); };
            list->makePressable(cell, press);
        }
        list->updateHeight();
    }
    std::shared_ptr<PressableList> list;
    std::vector<std::size_t> released;
};

TEST(PressableList, CellsFillRowsOfTheGridAndTheContentHeightCountsThePadding) {
    UiFixture f;
    ListRig rig(f, 2, 5);
    const auto& cells = rig.list->cells();
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_DOUBLE_EQ(cells[1].group->x(), 300);
    EXPECT_DOUBLE_EQ(cells[1].group->y(), 20);
    EXPECT_DOUBLE_EQ(cells[4].group->x(), 0);
    EXPECT_DOUBLE_EQ(cells[4].group->y(), 220);
    EXPECT_DOUBLE_EQ(rig.list->contentHeight(), 20 + 3 * 100 + 30);
    EXPECT_DOUBLE_EQ(rig.list->view()->scrollHeight(), 350);
    // The zone covers the whole cell, on top of what the cell shows.
    const engine::Box zone = cells[3].zone->contentBounds();
    EXPECT_DOUBLE_EQ(zone.left, 300);
    EXPECT_DOUBLE_EQ(zone.top, 100 + 120);
    EXPECT_DOUBLE_EQ(zone.width(), 300);
    EXPECT_DOUBLE_EQ(zone.height(), 100);
    EXPECT_EQ(cells[3].group->indexOf(*cells[3].zone), 1);
}

TEST(PressableList, AReleaseReportsItsCellAndAVerticalMoveScrollsInstead) {
    UiFixture f;
    ListRig rig(f, 1, 12);
    f.tap({300, 100 + 20 + 250});
    EXPECT_EQ(rig.released, std::vector<std::size_t>{2});

    // Sideways drift does not abandon a cell: the list's cells have no drift test.
    f.drag({300, 300}, {560, 305});
    EXPECT_EQ(rig.released.size(), 2u);

    // Up by 9: still the cell's; up by more than 10: the list's, and nothing is pressed.
    f.drag({300, 400}, {300, 391});
    EXPECT_EQ(rig.released.size(), 3u);
    EXPECT_DOUBLE_EQ(rig.list->view()->contentOffset(), 0);
    f.drag({300, 450}, {300, 250});
    f.advance(2000);
    EXPECT_EQ(rig.released.size(), 3u);
    EXPECT_LT(rig.list->view()->contentOffset(), -100);
}

TEST(PressableList, ANotPressableListLetsTouchesThroughToTheView) {
    UiFixture f;
    ListRig rig(f, 1, 6);
    rig.list->setPressable(false);
    f.tap({300, 200});
    EXPECT_TRUE(rig.released.empty());
    rig.list->setPressable(true);
    f.tap({300, 200});
    EXPECT_EQ(rig.released.size(), 1u);
}

TEST(PressableList, TheThumbSitsJustAboveTheViewAndLearnsBothHeights) {
    UiFixture f;
    ListRig rig(f, 1, 10, true);
    ASSERT_TRUE(rig.list->thumb());
    engine::Group& view = f.runtime().scenes().current()->view();
    EXPECT_EQ(view.indexOf(*rig.list->thumb()->image()), view.indexOf(*rig.list->view()) + 1);
    EXPECT_DOUBLE_EQ(rig.list->thumb()->track().contentHeight, 1050);
    EXPECT_DOUBLE_EQ(rig.list->thumb()->track().viewHeight, 400);
}

// Rows of their own heights, as a list of quotes of different lengths needs them.
TEST(PressableList, RowsOfTheirOwnHeightsStackAndClearEmptiesTheList) {
    UiFixture f;
    ListRig rig(f, 1, 0);
    for (double h : {70.0, 150.0, 40.0}) {
        auto& cell = rig.list->addRow("row", h);
        screens::CellPress press;
        press.onRelease = [&rig](std::size_t index, engine::PressControl&) { rig.released.push_back(index); };
        rig.list->makePressable(cell, press);
    }
    const auto& cells = rig.list->cells();
    EXPECT_DOUBLE_EQ(cells[0].group->y(), 20);
    EXPECT_DOUBLE_EQ(cells[1].group->y(), 90);
    EXPECT_DOUBLE_EQ(cells[2].group->y(), 240);
    EXPECT_DOUBLE_EQ(cells[1].zone->contentBounds().height(), 150);
    EXPECT_DOUBLE_EQ(rig.list->contentHeight(), 20 + 260 + 30);
    // A touch low in the tall row is that row's.
    f.tap({300, 100 + 90 + 140});
    EXPECT_EQ(rig.released, std::vector<std::size_t>{1});

    const auto content = rig.list->view()->contentGroup();
    const std::size_t before = content->children().size();
    rig.list->clear();
    EXPECT_TRUE(rig.list->cells().empty());
    EXPECT_EQ(content->children().size(), before - 3);
    EXPECT_DOUBLE_EQ(rig.list->contentHeight(), 50);
    // A new row starts at the top again.
    EXPECT_DOUBLE_EQ(rig.list->addRow("again", 10).group->y(), 20);
}

}  // namespace
}  // namespace velmora::testing
