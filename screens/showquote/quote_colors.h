#pragma once
// `setQuoteColor`'s tables: which photos take dark or coloured text, and which give the quote a
// shadow (white on some). Gradients are in no table: white text without a shadow.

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

// The colours of the quote, author and shadow over background n.
QuoteColors quoteColorsFor(int n);

}  // namespace screens::showquote
