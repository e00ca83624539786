#include "services/layout/quote_font_preparation.h"

#include "services/layout/quote_fit.h"

#include <vector>

namespace services {

void prepareQuoteFont(engine::FontLibrary& fonts, const std::string& quoteFont, const std::string& authorFont,
                      double baseSize) {
    const std::vector<double> quoteSizes = quoteFitSizes(baseSize);
    std::vector<double> authorSizes;
    for (const double s : quoteSizes) authorSizes.push_back(s / 2);
    fonts.prepare(quoteFont, quoteSizes, kQuoteCharacters);
    fonts.prepare(authorFont, authorSizes, kQuoteCharacters);
}

}  // namespace services
