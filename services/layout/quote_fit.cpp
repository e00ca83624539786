/*
 * Shrinks a quote and its author line step by step, measuring the block again after each step,
 * until it fits the card or reaches the minimum size.
 */
#include "services/layout/quote_fit.h"

#include <algorithm>

namespace services {

double quoteBlockHeight(const engine::Text& quote, const engine::Text& author, bool authorShown) {
    if (!authorShown || author.text().empty()) return quote.height();
    return quote.height() + 0.7 * quote.size() + author.height();
}

QuoteFit fitQuoteToCard(engine::Text& quote, engine::Text& author, bool authorShown, double cardSide) {
    QuoteFit fit;
    double h = quoteBlockHeight(quote, author, authorShown);
    while (0.9 * cardSide < h && quote.size() > kMinQuoteSize) {
        // The clamp turns 13 into 12, not 11. The author is resized only in this loop, so a block
        // that fits at once keeps the author size it came with.
        quote.setSize(std::max(kMinQuoteSize, quote.size() - 2));
        author.setSize(quote.size() / 2);
        h = quoteBlockHeight(quote, author, authorShown);
        ++fit.shrinkSteps;
    }
    fit.quoteSize = quote.size();
    fit.authorSize = author.size();
    fit.blockHeight = h;
    return fit;
}

}  // namespace services
