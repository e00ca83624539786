/*
 * Turns a three-column picker wheel with a simulated finger and a mouse wheel, then checks the
 * selected rows, the change reports and the flag that tells a person's turn from the program's.
 * The selected index is settled as soon as the finger lifts, while the drawn position still glides
 * there, so tests advance the runtime by the longest snap time before reading the position.
 */
#include "engine/widgets/picker_wheel.h"

#include "widget_runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::widgets;
using widgets_test::Finger;

constexpr double kLeft = 120, kTop = 300, kRow = 40;

std::vector<std::string> labels(int n) {
    // Labels run from "0", so a row's label is its index as text, which the drag test relies on.
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(std::to_string(i));
    return out;
}

struct PickerFixture : ::testing::Test {
    // Declared before the picker, which is built on it, so that the fixture's reference to the
    // picker is released first.
    std::unique_ptr<Runtime> rt = widgets_test::makeRuntime();
    std::shared_ptr<PickerWheel> picker;
    std::vector<std::pair<std::size_t, std::size_t>> changes;

    void SetUp() override {
        PickerWheelOptions o;
        o.width = 360;
        o.rowHeight = kRow;
        o.visibleRows = 5;
        o.columns = {PickerColumn{labels(12), 6}, PickerColumn{labels(12), 0}, PickerColumn{{"AM", "PM"}, 0}};
        picker = rt->stage().overlayLayer().add<PickerWheel>(*rt, o);
        picker->setPosition(kLeft, kTop);
        picker->setChangeListener([this](PickerWheel&, std::size_t c, std::size_t i) { changes.emplace_back(c, i); });
    }
    // The 360 width is shared by three columns of 120, so column 1 has its centre at 120 + 60 +
    // 120 = 300.
    double columnX(int c) const { return kLeft + 60 + 120 * c; }
    // The middle of the third of five rows, where the selected row sits: 300 + 2.5 * 40 = 400.
    double middleY() const { return kTop + 2.5 * kRow; }
    // Drags column `c` by `rows` (positive: up, towards later labels), rests, and lets go.
    void slowDrag(int c, double rows) {
        Finger f(*rt);
        f.down(columnX(c), middleY());
        f.moveBy(0, -rows * kRow, 8);
        // Resting lets the measured speed die away, so the distance dragged alone decides the row.
        f.rest(10);
        f.up();
    }
};

TEST_F(PickerFixture, ADragSnapsToTheNearestRow) {
    struct Case {
        double rows;
        std::size_t expected;
    };
    // The cases build on one another, starting from row 6: 6 + 2.4 = 8.4 gives 8, 8 - 0.6 = 7.4
    // gives 7, and 7 + 0.4 gives 7 again with no change to report. The last two run past the ends
    // and stop at 11 and 0.
    for (const Case& c : {Case{2.4, 8}, Case{-0.6, 7}, Case{0.4, 7}, Case{30, 11}, Case{-30, 0}}) {
        SCOPED_TRACE(c.rows);
        const std::size_t before = picker->selectedIndex(0);
        changes.clear();
        slowDrag(0, c.rows);
        EXPECT_EQ(picker->selectedIndex(0), c.expected) << "settling on the nearest row at once";
        rt->advance(PickerWheel::kSnapMaxMs);
        EXPECT_TRUE(picker->isSettled());
        EXPECT_DOUBLE_EQ(picker->position(0), static_cast<double>(c.expected));
        EXPECT_EQ(picker->selectedLabel(0), std::to_string(c.expected));
        if (c.expected == before) EXPECT_TRUE(changes.empty());
        else EXPECT_EQ(changes, (std::vector<std::pair<std::size_t, std::size_t>>{{0, c.expected}}));
    }
    EXPECT_EQ(picker->selectedIndex(1), 0u) << "only the column under the finger turns";
    EXPECT_EQ(picker->selectedIndex(2), 0u);
}

TEST_F(PickerFixture, AFlickTurnsOnPastTheFinger) {
    Finger f(*rt);
    f.down(columnX(1), middleY());
    f.moveBy(0, -1.0 * kRow, 2);  // fast: 1.2 units per ms
    f.up();
    rt->advance(PickerWheel::kSnapMaxMs);
    // The finger moved one row, so the other four or more come from the speed at release.
    EXPECT_GE(picker->selectedIndex(1), 5u);
    EXPECT_DOUBLE_EQ(picker->position(1), static_cast<double>(picker->selectedIndex(1)));
}

TEST_F(PickerFixture, WasTurnedCountsOnlyThePersonsTurnsSinceShown) {
    EXPECT_FALSE(picker->wasTurned());
    // A selection set by the program moves the wheel but does not count as a turn.
    picker->setSelectedIndex(2, 1);
    EXPECT_FALSE(picker->wasTurned());
    EXPECT_EQ(picker->selectedLabel(2), "PM");
    Finger(*rt).tap(columnX(2), middleY());  // a touch that turns nothing
    rt->advance(PickerWheel::kSnapMaxMs);
    EXPECT_FALSE(picker->wasTurned());

    slowDrag(2, -1);
    EXPECT_TRUE(picker->wasTurned());
    EXPECT_EQ(picker->selectedLabel(2), "AM");
    picker->markShown();
    EXPECT_FALSE(picker->wasTurned());

    // The index changes at once, like after a drag; the position needs the snap time to catch up.
    picker->turnAt({columnX(1), middleY()}, 3);  // three notches of a mouse wheel over the minutes
    EXPECT_TRUE(picker->wasTurned());
    EXPECT_EQ(picker->selectedIndex(1), 3u);
    rt->advance(PickerWheel::kSnapMaxMs);
    EXPECT_DOUBLE_EQ(picker->position(1), 3.0);
}

}  // namespace
