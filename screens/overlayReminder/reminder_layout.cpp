/*
 * Derives positions and sizes from the visible width by plain arithmetic. The main content's
 * vertical positions form a chain, each built on one above it, so a taller intro moves every later
 * block down by the same amount.
 */
#include "screens/overlayReminder/reminder_layout.h"

#include <algorithm>

namespace screens::overlayReminder {

MainLayout layoutMain(double width, double introHeight) {
    MainLayout l;
    l.width = width;
    l.introHeight = introHeight;
    l.switchY = introTop + introHeight + introToSwitch;
    l.categoriesY = l.switchY + switchToCategories;
    l.summaryTop = l.categoriesY + labelToLine - lineSize / 2;
    l.timeY = l.categoriesY + categoriesToTime;
    l.timeLineTop = l.timeY + labelToLine - lineSize / 2;
    l.frequencyY = l.timeY + timeToFrequency;
    l.frequencyLineTop = l.frequencyY + labelToLine - lineSize / 2;
    l.noteY = l.frequencyY + frequencyToNote;
    l.saveY = l.noteY + noteToSave;
    // The share decides up to a width of 600: 500 gives 300, while 700 would give 420 and is
    // capped at 360.
    l.saveWidth = std::min(saveMaxWidth, saveWidthShare * width);
    return l;
}

double fitSummarySize(double startSize, double limit, const std::function<double(double)>& bottomAt) {
    // The floor is tested before the text is measured. Starting from 26, the last size measured is
    // 12; if that still reaches the limit, 10 is returned unmeasured.
    double size = startSize;
    while (size - summaryShrinkStep >= minSummarySize && bottomAt(size) >= limit) size -= summaryShrinkStep;
    return size;
}

PopupBox timePickerBox(double visibleWidth) {
    const double width = std::min(pickerMaxWidth, visibleWidth - 2 * popupSideGap);
    return {width, pickerHeaderHeight + pickerRowHeight * pickerVisibleRows + pickerPadding};
}

PopupBox frequencyBox(double visibleWidth, int rows) {
    const double width = std::min(frequencyMaxWidth, visibleWidth - 2 * popupSideGap);
    return {width, frequencyRowHeight * rows + 2 * frequencyPadding};
}

}  // namespace screens::overlayReminder
