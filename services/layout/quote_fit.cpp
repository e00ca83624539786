#include "services/layout/quote_fit.h"

#include <algorithm>

namespace services {

double quoteBlockHeight(const engine::Text& quote, const engine::Text& author, bool authorShown) {
    if (!authorShown || author.text().empty()) return quote.height();
    return quote.height() + 0.7 * quote.size() + author.height();
}

namespace {
double nextSize(double size) { return std::max(kMinQuoteSize, size - 2); }
}  // namespace

// The texts are about to be measured at one size after another. Where the font has not been
// prepared for them, every other size is measured meanwhile on the font library's thread: the
// loop takes those in and loads the others itself.
// (Once the text has been through the loop, as on every move of the text-size gesture, its
// layouts are kept and nothing is asked.)
void measureMeanwhile(const engine::Text& text, double startSize, double share) {
    const auto sizes = quoteFitSizes(startSize);
    auto& fonts = text.fontLibrary();
    if (sizes.size() < 2 || fonts.hasLayout(text.styleAt(sizes[1] * share), text.text())) return;
    std::vector<double> every;
    for (std::size_t i = 1; i < sizes.size(); i += 2) every.push_back(sizes[i] * share);
    fonts.prepareText(text.styleAt(text.size()), text.text(), every);
}

QuoteFit fitQuoteToCard(engine::Text& quote, engine::Text& author, bool authorShown, double cardSide) {
    QuoteFit fit;
    double h = quoteBlockHeight(quote, author, authorShown);
    if (0.9 * cardSide < h && quote.size() > kMinQuoteSize) {
        measureMeanwhile(quote, quote.size(), 1);
        if (authorShown) measureMeanwhile(author, quote.size(), 0.5);
    }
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
