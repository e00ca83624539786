/*
 * Turns the fitting loop's sizes into two parallel lists, the author's at half the quote's, and
 * hands each font its own.
 */
#include "services/layout/quote_font_preparation.h"

#include "services/layout/quote_fit.h"

#include <vector>

namespace services {

void prepareQuoteFont(engine::FontLibrary& fonts, const std::string& quoteFont, const std::string& authorFont,
                      double baseSize) {
    std::vector<double> quoteSizes, authorSizes;
    // From base 77 this keeps 77, 75 … 39, twenty sizes, because 37 is below 38.5.
    for (const double s : quoteFitSizes(baseSize))
        if (s >= baseSize / 2) {
            quoteSizes.push_back(s);
            authorSizes.push_back(s / 2);
        }
    fonts.prepare(quoteFont, quoteSizes, kQuoteCharacters);
    fonts.prepare(authorFont, authorSizes, kQuoteCharacters);
}

}  // namespace services
