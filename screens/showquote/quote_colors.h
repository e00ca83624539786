#pragma once
// `setQuoteColor`'s tables: which photos take dark or coloured text, and which give the quote a
// shadow (white on some). Gradients take white text; the bright ones, under which white text
// would not stand out, a dark shadow.

#include "engine/color.h"

namespace screens::showquote {

struct QuoteColors {
    engine::Color text{1, 1, 1, 1};  // opaque; the opacities below are the objects' own
    double quoteAlpha = 1;
    double authorAlpha = 0.7;
    engine::Color shadow{0, 0, 0, 1};
    double shadowAlpha = 0;
};

bool inTextColorDarkIndex(int n);
bool inLlevanSombraTable(int n);
bool inLlevanSombraLight(int n);
// The backgrounds whose picture alone leaves the quote below 3:1: the shadow is turned on there.
bool inContrastShadowTable(int n);

// The colours of the quote, author and shadow over background n.
QuoteColors quoteColorsFor(int n);

}  // namespace screens::showquote
