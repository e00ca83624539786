#pragma once
// The background picker's arithmetic: the grid of 150-unit thumbnails as wide as the safe area
// (as many columns as fit, gaps equal to the margins, 16 between rows) and the page steps of
// its two arrows.

namespace screens::showquote {

inline constexpr double thumbDim = 150;
inline constexpr double pickerRowGap = 16;
inline constexpr double pickerBottomExtra = 20;

struct PickerGrid {
    int columns = 1;
    double gap = 0;
    double left = 0;  // the safe area's left edge, in the list's space

    // The centre of item `index` (0-based, number order), from the list content's top-left.
    double x(int index) const;
    double y(int index) const;
    // The last item's bottom edge plus the bottom inset and 20.
    double contentHeight(int count, double bottomInset) const;
};

PickerGrid pickerGrid(double safeWidth, double left = 0);

// Content offsets: 0 at the top, negative when scrolled down; `page` is the visible height and
// `content` the content's height.
double pageUpOffset(double offset, double page);
double pageDownOffset(double offset, double page, double content);

}  // namespace screens::showquote
