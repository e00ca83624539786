/*
 * Turns an item's index into a position in the thumbnail grid, and an arrow press into a new
 * scroll offset. pickerGrid fixes columns and gap first, since the position methods divide and
 * multiply by them.
 */
#include "screens/showquote/picker_grid.h"

#include <algorithm>
#include <cmath>

namespace screens::showquote {

PickerGrid pickerGrid(double safeWidth, double left) {
    PickerGrid g;
    // At least one column, because x and y divide by it. A width of 500 gives 3 columns and gaps
    // of 50 / 4 = 12.5.
    g.columns = std::max(1, static_cast<int>(std::floor(safeWidth / thumbDim)));
    g.gap = std::max(0.0, (safeWidth - g.columns * thumbDim) / (g.columns + 1));
    g.left = left;
    return g;
}

double PickerGrid::x(int index) const {
    const int column = index % columns;
    return left + gap + thumbDim / 2 + column * (thumbDim + gap);
}

double PickerGrid::y(int index) const {
    const int row = index / columns;
    return thumbDim / 2 + pickerRowGap + row * (thumbDim + pickerRowGap);
}

double PickerGrid::contentHeight(int count, double bottomInset) const {
    if (count <= 0) return bottomInset + pickerBottomExtra;
    return y(count - 1) + thumbDim / 2 + bottomInset + pickerBottomExtra;
}

double pageUpOffset(double offset, double page) {
    return std::fabs(offset) > page ? offset + page : 0;
}

// With page 400 and content 1000, -100 goes to -500, but -300 has only 300 left and stops at the
// end, -600.
double pageDownOffset(double offset, double page, double content) {
    // A list shorter than its page has its end at the top.
    return content - page - std::fabs(offset) > page ? offset - page : std::min(0.0, page - content);
}

}  // namespace screens::showquote
