/*
 * Works out coordinates for the viewer from the visible area and the bar heights, holding no state
 * and touching no scene object. The results chain: the card's square comes first, the icon places
 * are measured from it, and a notice is then fitted into whatever the card and icons leave free.
 * The first two steps need the same area, status bar and tool bar values, because the icon bands
 * are derived again from the card's side.
 */
#include "screens/showquote/viewer_layout.h"

#include <algorithm>

namespace screens::showquote {

CardGeometry cardGeometry(const engine::ContentArea& area, double statusBar, double toolBarHeight) {
    CardGeometry g;
    const double top = area.originY + statusBar + toolBarHeight;
    const double bottom = area.originY + area.actualHeight - area.safeArea.bottom;
    const double free = area.actualHeight - statusBar - toolBarHeight;
    // On a 720 by 1280 area with bars of 40 and 100 and no inset, the height would allow 1140 -
    // 192 = 948, so the width wins and the side is 720.
    g.side = std::min(area.actualWidth, free - area.safeArea.bottom - 2 * leastBand);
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
    // Half of the leftover height matches the real gap on both sides only because the card is
    // centred between the tool bar and the inset.
    l.band = (area.actualHeight - card.side - statusBar - toolBarHeight - area.safeArea.bottom) / 2;
    const double b = l.band;
    // One row at full gap takes 384 + 118.4 = 502.4, so two rows are chosen only up to a width of
    // about 526, and only with a band of at least 148.
    const bool twoRows = b >= 2 * actionRowHeight && 6 * iconSize + 5 * g >= width - g;
    l.layout = twoRows ? IconLayout::TwoRows : IconLayout::OneRow;
    if (twoRows) {
        const double upperY = card.top() - b / 4;
        // The same b / 4 from the right edge and from the card gives the icon equal margins in its
        // corner.
        l.share = {right - b / 4, upperY};
        l.star = {l.share.x - (iconSize + g), upperY};
        const double step = iconSize + 1.5 * g;
        // The two lines sit at the centres of the band's halves, b / 2 apart, which is at least 74
        // here.
        const double line1 = screenBottom - b / 4;  // save, background, random
        const double line2 = line1 - b / 2;         // author, font, copy
        l.lower = {{centreX - step, line1}, {centreX, line1}, {centreX - step, line2},
                   {centreX, line2},        {centreX + step, line2}, {centreX + step, line1}};
    } else {
        const double upperY = card.top() - b / 2;
        l.share = {right - (iconSize + horizPadd), upperY};
        l.star = {l.share.x - (iconSize + g), upperY};
        // Narrow screens close the gap in steps of 2: a width of 480 allows 472, so 23.68 shrinks
        // to 15.68. The check on gap ends the loop when even touching icons would not fit.
        double gap = g;
        while (6 * iconSize + 5 * gap > width - 8 && gap > 0) gap -= 2;
        const double rowWidth = 6 * iconSize + 5 * gap;
        const double y = screenBottom - b / 2;
        for (int i = 0; i < 6; ++i) l.lower.push_back({centreX - rowWidth / 2 + iconSize / 2 + i * (iconSize + gap), y});
    }
    return l;
}

namespace {

// A free stretch of the screen: from `top` to `bottom`, `left` to `right`.
struct Room {
    double top, bottom, left, right;
    bool holds(double width, double height) const {
        // A stretch with its edges crossed, such as the one between the arrows on a small card,
        // has a negative size and is refused here.
        return bottom - top >= height + 2 * noticeMargin && right - left >= width + 2 * noticeMargin;
    }
};

}  // namespace

engine::Point noticePlace(const engine::ContentArea& area, const CardGeometry& card, const ActionLayout& actions,
                          double barBottom, NoticeHome home, double width, double height) {
    const double left = area.originX, right = area.originX + area.actualWidth;
    const double half = iconSize / 2;
    double lowerTop = area.originY + area.actualHeight;
    // The highest icon decides, so with two rows the space ends at the upper of them.
    for (const IconPlace& p : actions.lower) lowerTop = std::min(lowerTop, p.y - half);
    const double upperTop = actions.upperRowY() - half, upperBottom = actions.upperRowY() + half;
    const double cardLeft = card.x - card.side / 2, cardRight = card.x + card.side / 2;

    const Room underUpperRow{upperBottom, card.top(), left, right};
    const Room aboveUpperRow{barBottom, upperTop, left, right};
    const Room belowCard{card.bottom(), lowerTop, left, right};
    const Room betweenArrows{card.bottom() - previousNextSize, card.bottom(), cardLeft + previousNextSize,
                             cardRight - previousNextSize};
    const auto middle = [&](const Room& r) { return engine::Point{card.x, (r.top + r.bottom) / 2}; };

    if (home == NoticeHome::UnderUpperRow) {
        if (underUpperRow.holds(width, height)) return middle(underUpperRow);
        if (aboveUpperRow.holds(width, height)) return middle(aboveUpperRow);
        return {card.x, card.top() + noticeMargin + height / 2};
    }
    if (belowCard.holds(width, height)) return middle(belowCard);
    if (aboveUpperRow.holds(width, height)) return middle(aboveUpperRow);
    // Placed against the card's bottom edge rather than mid-strip, to cover less of the quote.
    if (betweenArrows.holds(width, height)) return {card.x, card.bottom() - noticeMargin - height / 2};
    // Above the arrows it would lie across the quote: the card's top edge is freer.
    return {card.x, card.top() + noticeMargin + height / 2};
}

}  // namespace screens::showquote
