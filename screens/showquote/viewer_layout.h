#pragma once
// Where the viewer's pieces go on a screen: the card (a square centred between the app bar and
// the bottom of the screen) and the two arrangements of the action icons around it.

#include "engine/content_area.h"

#include <vector>

namespace screens::showquote {

inline constexpr double iconSize = 64;
inline constexpr double actionRowHeight = 74;  // an icon with 5 above and 5 below
inline constexpr double iconGapFactor = 0.37;  // g = 0.37 × the icon size
// The lower row keeps this much from the bottom of the screen: where the height, not the width,
// limits the card (a tablet), bands of a bare action row (64 and 5 above and below) would put
// the icons 5 units from the edge.
inline constexpr double lowerRowEdgeMargin = 16;
inline constexpr double leastBand = iconSize + 2 * lowerRowEdgeMargin;

struct CardGeometry {
    double x = 0, y = 0;  // centre
    double side = 0;
    double top() const { return y - side / 2; }
    double bottom() const { return y + side / 2; }
};

// `statusBar` is the height the app bar reserves for the status bar (0 when it is not shown). The
// side is the screen's width where the height leaves a band of at least `leastBand` above and
// below the card (the one below above the bottom safe-area inset), else what leaves those bands.
CardGeometry cardGeometry(const engine::ContentArea& area, double statusBar, double toolBarHeight);

enum class IconLayout { TwoRows, OneRow };

struct IconPlace {
    double x = 0, y = 0;
};

// The icon places, in the order: share, star, then save, background, author, font, copy, random.
struct ActionLayout {
    IconLayout layout = IconLayout::OneRow;
    double band = 0;  // b: the free height above the card, equal to the one below
    IconPlace share, star;
    std::vector<IconPlace> lower;  // six
    double upperRowY() const { return star.y; }
};

ActionLayout actionLayout(const engine::ContentArea& area, const CardGeometry& card, double statusBar,
                          double toolBarHeight, double horizPadd);

// Where a notice belongs: the author notice near the upper row, the copy and save notices just
// below the card.
enum class NoticeHome { UnderUpperRow, BelowCard };

inline constexpr double noticeMargin = 8;       // kept free around a notice
inline constexpr double previousNextSize = 150;  // the arrows in the card's lower corners

// The centre of a notice of that size: wholly on the screen and over no control. It goes in the
// free band nearest its home when one is tall enough (under the upper row or below the card,
// else between the app bar and the upper row); on a screen whose bands only hold the icons it
// goes inside the card's edge: between the previous and next arrows when it fits there, else
// along the card's top. `barBottom` is the bottom of the app bar's shadow.
engine::Point noticePlace(const engine::ContentArea& area, const CardGeometry& card, const ActionLayout& actions,
                          double barBottom, NoticeHome home, double width, double height);

}  // namespace screens::showquote
