/*
 * Shrinks a quote and its author step by step until their joint height fits the card or the size
 * floor is reached.
 */
#include "screens/showquote/quote_fit.h"

#include <fmt/format.h>

namespace screens::showquote {

double blockHeight(const engine::Text& quote, const engine::Text& author, bool withAuthor) {
    if (!withAuthor) return quote.height();
    return quote.height() + authorGapFactor * quote.size() + author.height();
}

FitResult fitQuoteBlock(engine::Text& quote, engine::Text& author, bool withAuthor, double cardSide,
                        const std::function<void(const std::string&)>& say) {
    FitResult r;
    r.blockHeight = blockHeight(quote, author, withAuthor);
    // The next size is tested before it is applied: 14 may go to 12, but 13 stays, since 11 is
    // below the floor.
    while (fitShare * cardSide < r.blockHeight && quote.size() - fitStep >= minQuoteSize) {
        quote.setSize(quote.size() - fitStep);
        author.setSize(quote.size() / 2);
        // Measured again each pass, because wrapping and the gap both change with the size.
        r.blockHeight = blockHeight(quote, author, withAuthor);
        ++r.passes;
        if (say) say(fmt::format("fit pass {}: size {} height {:.1f}", r.passes, quote.size(), r.blockHeight));
    }
    return r;
}

}  // namespace screens::showquote
