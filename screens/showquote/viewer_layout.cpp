/*
 * Computes where the viewer's card and its action icons go, from the content area and the bar
 * heights alone. The card comes first; the icon pass then halves the free height around it into a
 * band and picks one or two lower rows. Both functions must get the same area and bar heights, or
 * the band no longer matches the card.
 */
#include "screens/showquote/viewer_layout.h"

#include <algorithm>

namespace screens::showquote {

CardGeometry cardGeometry(const engine::ContentArea& area, double statusBar, double toolBarHeight) {
    CardGeometry g;
    const double top = area.originY + statusBar + toolBarHeight;
    const double bottom = area.originY + area.actualHeight - area.safeArea.bottom;
    g.side = std::min(area.actualWidth, area.actualHeight - statusBar - toolBarHeight - 2 * actionRowHeight);
    g.x = area.originX + area.actualWidth / 2;
    g.y = (top + bottom) / 2;
    return g;
}

ActionLayout actionLayout(const engine::ContentArea& area, const CardGeometry& card, double statusBar,
                          double toolBarHeight, double horizPadd) {
    ActionLayout l;
    const double g = iconGapFactor * iconSize;
    const double width = area.actualWidth;
    const double left = area.originX, right = area.originX + width;
    const double centreX = left + width / 2;
    const double screenBottom = area.originY + area.actualHeight - area.safeArea.bottom;
    l.band = (area.actualHeight - card.side - statusBar - toolBarHeight - area.safeArea.bottom) / 2;
    const double b = l.band;
    // Two rows need a band of at least 148 and a screen too narrow for six icons at the full gap:
    // with g = 23.68 the row takes 502.4, so widths up to about 526 qualify.
    const bool twoRows = b >= 2 * actionRowHeight && 6 * iconSize + 5 * g >= width - g;
    l.layout = twoRows ? IconLayout::TwoRows : IconLayout::OneRow;
    if (twoRows) {
        const double upperY = card.top() - b / 4;
        l.share = {right - b / 4, upperY};
        l.star = {l.share.x - (iconSize + g), upperY};
        const double step = iconSize + 1.5 * g;
        const double line1 = screenBottom - b / 4;  // save, background, random
        const double line2 = line1 - b / 2;         // author, font, copy
        l.lower = {{centreX - step, line1}, {centreX, line1}, {centreX - step, line2},
                   {centreX, line2},        {centreX + step, line2}, {centreX + step, line1}};
    } else {
        const double upperY = card.top() - b / 2;
        l.share = {right - (iconSize + horizPadd), upperY};
        l.star = {l.share.x - (iconSize + g), upperY};
        // Drops by 2 until the row leaves 8 of the width free: at width 480 it ends at 15.68, a
        // row of 462.4. The icons keep their size, so the loop also stops once the gap is no
        // longer positive.
        double gap = g;
        while (6 * iconSize + 5 * gap > width - 8 && gap > 0) gap -= 2;
        const double rowWidth = 6 * iconSize + 5 * gap;
        const double y = screenBottom - b / 2;
        for (int i = 0; i < 6; ++i) l.lower.push_back({centreX - rowWidth / 2 + iconSize / 2 + i * (iconSize + gap), y});
    }
    return l;
}

}  // namespace screens::showquote
