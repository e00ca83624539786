#pragma once
// The card's fitting loop (`AcomodaQuote`, steps 2 and 3): shrinks the quote by 2, the author
// following at half its size, until the block of quote, gap and author takes at most 0.9 of the
// card's side. Works only on the texts' measurements, so the text-size gesture can run it on every
// move; nothing is rasterised until the texts are drawn.

#include "engine/text.h"

#include <vector>

namespace services {

// The loop stops shrinking here: a quote too long for the card stays readable and overflows
// instead of shrinking to nothing.
inline constexpr double kMinQuoteSize = 12;

struct QuoteFit {
    double quoteSize = 0;
    double authorSize = 0;
    double blockHeight = 0;  // h: what the block takes at the final sizes
    int shrinkSteps = 0;
};

// h: the quote's height, plus 0.7 of its size and the author's height when the author line is
// shown and not empty.
double quoteBlockHeight(const engine::Text& quote, const engine::Text& author, bool authorShown);

// Starts from the sizes the texts hold and leaves them at the fitted sizes.
QuoteFit fitQuoteToCard(engine::Text& quote, engine::Text& author, bool authorShown, double cardSide);

// The quote sizes the loop goes through from `startSize`, largest first, down to the floor (the
// author takes half of each).
std::vector<double> quoteFitSizes(double startSize);

}  // namespace services
