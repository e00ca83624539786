// The summary's fitting rule and where the blocks fall on the screens the app runs on.
#include "screens/overlayReminder/reminder_layout.h"

#include <gtest/gtest.h>

namespace screens::overlayReminder {
namespace {

TEST(FitSummarySize, ShrinksInStepsOfTwoUntilItEndsAboveTheLimit) {
    struct Case {
        const char* name;
        double start, limit;
        double expected;
    };
    // A text whose bottom is 4 units per point of size below its top at 100.
    const auto bottomAt = [](double size) { return 100 + 4 * size; };
    const Case cases[] = {
        {"fits at once", 26, 205, 26},
        {"touching the limit is not above it", 26, 204, 24},
        {"one step", 26, 200, 24},
        {"several steps", 26, 181, 20},
        {"never below the smallest size", 26, 100, minSummarySize},
        {"an odd start keeps its parity", 25, 190, 21},
    };
    for (const auto& c : cases) EXPECT_EQ(fitSummarySize(c.start, c.limit, bottomAt), c.expected) << c.name;
}

TEST(MainLayout, BlocksFollowEachOtherDownToTheButton) {
    for (const double width : {473.0, 576.0, 768.0}) {
        const MainLayout l = layoutMain(width, 90);
        EXPECT_LT(introTop + l.introHeight, l.switchY);
        EXPECT_LT(l.switchY, l.categoriesY);
        EXPECT_LT(l.summaryTop, l.timeY);
        EXPECT_LT(l.timeLineTop, l.frequencyY);
        EXPECT_LT(l.frequencyLineTop + lineSize, l.noteY);
        EXPECT_LT(l.noteY, l.saveY - saveHeight / 2);
        EXPECT_LE(l.saveWidth, width);
        // The whole screen fits the visible height of a tall phone below its bar.
        EXPECT_LT(l.scrollHeight(), 1024 - 85 - 47) << width;
    }
}

TEST(PopupBoxes, FitTheNarrowestPhone) {
    const double narrow = 473;
    EXPECT_LE(timePickerBox(narrow).width, narrow - 2 * popupSideGap);
    EXPECT_EQ(timePickerBox(1000).width, pickerMaxWidth);
    EXPECT_LT(frequencyBox(narrow, 9).height, 1024 - 2 * popupSideGap);
}

}  // namespace
}  // namespace screens::overlayReminder
