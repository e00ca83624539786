#pragma once
// The fitting loop of `AcomodaQuote`: while the block (quote, and the author line when it shows)
// is taller than 90 % of the card's side, the quote shrinks by 2 and the author follows at half
// of it. Kept on its own so that a faster measurement can take its place.

#include "engine/text.h"

#include <functional>
#include <string>

namespace screens::showquote {

// Below 12 units a quote no longer reads on a phone held at arm's length; the loop stops there,
// so that no quote can shrink forever or vanish. A block still too tall at the floor overflows
// the card.
inline constexpr double minQuoteSize = 12;
inline constexpr double fitShare = 0.9;
inline constexpr double fitStep = 2;
inline constexpr double authorGapFactor = 0.7;  // of the quote's size, between quote and author

double blockHeight(const engine::Text& quote, const engine::Text& author, bool withAuthor);

struct FitResult {
    double blockHeight = 0;
    int passes = 0;
};

// `say` receives one line per pass.
FitResult fitQuoteBlock(engine::Text& quote, engine::Text& author, bool withAuthor, double cardSide,
                        const std::function<void(const std::string&)>& say = {});

}  // namespace screens::showquote
