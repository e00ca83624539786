/*
 * Builds the widget demo on a headless runtime and works through it as a person would: it flicks
 * the list, taps a row, types into the field, flips the switch and turns the picker. After each
 * action the shared status text tells whether the widget answered.
 */
#include "engine/widgets/widget_demo.h"

#include "widget_runtime.h"

#include "tests/support/process_temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace engine;
using namespace engine::widgets;
using widgets_test::Finger;

TEST(WidgetDemo, EveryWidgetAnswersAPerson) {
    auto rt = widgets_test::makeRuntime();
    const WidgetDemo demo = buildWidgetDemo(*rt, rt->stage().overlayLayer());
    ASSERT_TRUE(demo.list && demo.field && demo.toggle && demo.picker && demo.status);
    const Box list = demo.list->contentBounds();
    // Offsets run negative as the list scrolls up. With rows 64 high, the end of the travel lies
    // between 20 and 40 rows.
    EXPECT_GT(demo.list->minOffset(), -40 * 64.0);
    EXPECT_LT(demo.list->minOffset(), -20 * 64.0);

    Finger f(*rt);
    for (int flick = 0; flick < 2; ++flick) {
        f.down(list.center().x, list.bottom - 20);
        // The finger goes from 20 above the bottom edge to 40 below the top one, staying inside
        // the list.
        f.moveBy(0, -(list.height() - 60), 4);
        f.up();
        rt->advance(3000);
    }
    EXPECT_EQ(demo.list->contentOffset(), demo.list->minOffset()) << "a flick runs to the last row";

    // Half a row above the bottom edge is the middle of the last row, once the list rests at its
    // end.
    f.tap(list.center().x, list.bottom - 32);  // the last row
    EXPECT_EQ(demo.status->text(), "Row 40 pressed");

    const Box field = demo.field->contentBounds();
    f.tap(field.center().x, field.center().y);
    rt->postText("Ciao");
    rt->postSubmit();
    rt->flush();
    EXPECT_EQ(demo.status->text(), "Submitted \"Ciao\"");

    const Box toggle = demo.toggle->contentBounds();
    f.tap(toggle.center().x, toggle.center().y);
    EXPECT_EQ(demo.status->text(), "Switch on");

    demo.picker->turn(1, 5);
    rt->advance(PickerWheel::kSnapMaxMs);
    EXPECT_EQ(demo.status->text(), "Time 7:10 PM");

    const auto file = std::filesystem::path(testsupport::processTempDir()) / "widget_demo.png";
    ASSERT_TRUE(rt->saveScreenshot(file).ok());
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
}

}  // namespace
