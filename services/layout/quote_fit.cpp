#include "services/layout/quote_fit.h"

#include <algorithm>

namespace services {

double quoteBlockHeight(const engine::Text& quote, const engine::Text& author, bool authorShown) {
    if (!authorShown || author.text().empty()) return quote.height();
    return quote.height() + 0.7 * quote.size() + author.height();
}

namespace {

double nextSize(double size) { return std::max(kMinQuoteSize, size - 2); }

// A text new to the loop (a quote just loaded, a font just chosen) may be measured at one size
// after another. Where the font has not been prepared for it, every other size the loop may go
// through is measured meanwhile on the font library's thread, from the first step on: the loop
// takes those in and loads the others itself.
void measureMeanwhile(const engine::Text& text, double startSize, double share) {
    const auto sizes = quoteFitSizes(startSize);
    std::vector<double> every;
    for (std::size_t i = 1; i < sizes.size(); i += 2) every.push_back(sizes[i] * share);
    if (!every.empty()) text.fontLibrary().prepareText(text.styleAt(text.size()), text.text(), every);
}

}  // namespace

QuoteFit fitQuoteToCard(engine::Text& quote, engine::Text& author, bool authorShown, double cardSide) {
    QuoteFit fit;
    if (quote.size() > kMinQuoteSize && !quote.fontLibrary().hasLayout(quote.styleAt(quote.size()), quote.text())) {
        measureMeanwhile(quote, quote.size(), 1);
        if (authorShown) measureMeanwhile(author, quote.size(), 0.5);
    }
    double h = quoteBlockHeight(quote, author, authorShown);
    while (0.9 * cardSide < h && quote.size() > kMinQuoteSize) {
        quote.setSize(nextSize(quote.size()));
        author.setSize(quote.size() / 2);
        h = quoteBlockHeight(quote, author, authorShown);
        ++fit.shrinkSteps;
    }
    fit.quoteSize = quote.size();
    fit.authorSize = author.size();
    fit.blockHeight = h;
    return fit;
}

std::vector<double> quoteFitSizes(double startSize) {
    std::vector<double> sizes{startSize};
    while (sizes.back() > kMinQuoteSize) sizes.push_back(nextSize(sizes.back()));
    return sizes;
}

}  // namespace services
