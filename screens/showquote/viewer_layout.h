#pragma once
// Where the viewer's pieces go on a screen: the card (a square centred between the app bar and
// the bottom of the screen) and the two arrangements of the action icons around it.

#include "engine/content_area.h"

#include <vector>

namespace screens::showquote {

inline constexpr double iconSize = 64;
inline constexpr double actionRowHeight = 74;  // an icon with 5 above and 5 below
inline constexpr double iconGapFactor = 0.37;  // g = 0.37 × the icon size

struct CardGeometry {
    double x = 0, y = 0;  // centre
    double side = 0;
    double top() const { return y - side / 2; }
    double bottom() const { return y + side / 2; }
};

// `statusBar` is the height the app bar reserves for the status bar (0 when it is not shown).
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

}  // namespace screens::showquote
