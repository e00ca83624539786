// Any saved page in any of the scraper's layouts (the first byte picks it): the readers return
// quotes within the size each layout allows, and a stored quote always has a phrase.
#include "fuzz_check.h"
#include "tools/scrape/page_formats.h"

#include <cstdint>
#include <string_view>

using namespace tools::scrape;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view page(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int layout = data[0] % 6;
    std::vector<PageQuote> quotes;
    switch (layout) {
        case 0: quotes = readFormatA(page); break;
        case 1: quotes = readFormatB(page); break;
        case 2: quotes = readFormatC(page); break;
        case 3: quotes = readFormatD(page); break;
        default: quotes = readFormatE(page, layout - 3); break;
    }
    for (const auto& q : quotes) {
        if (!q.stored()) continue;
        FUZZ_CHECK(!q.phrase.empty());
        if (layout == 0) FUZZ_CHECK(q.phrase.size() < maxPhraseBytes);
        if (layout == 3) FUZZ_CHECK(q.quote.size() < maxQuoteBytesD);
        if (layout >= 4) FUZZ_CHECK(q.quote.size() < maxPhraseBytes);
    }
    return 0;
}
