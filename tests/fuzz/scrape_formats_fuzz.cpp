// Any saved page in any of the scraper's layouts (the first byte picks it): the readers return
// quotes within the size each layout allows, a stored quote always has a phrase, every text is
// valid UTF-8 without NUL bytes, and the page is read in one pass.
#include "fuzz_check.h"
#include "tools/scrape/page_formats.h"
#include "tools/scrape/text_repair.h"

#include <cstdint>
#include <string_view>

using namespace tools::scrape;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view page(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int layout = data[0] % 6;
    const Format formats[] = {Format::A, Format::B, Format::C, Format::D, Format::E, Format::E};
    std::vector<PageQuote> quotes;
    const auto searched = readPageQuotes(formats[layout], layout - 3, page, [&](PageQuote&& q) {
        quotes.push_back(std::move(q));
        return true;
    });
    // Each byte is gone through by a handful of searches at most, never once per quote.
    FUZZ_CHECK(searched <= 8 * page.size() + 64);
    for (const auto& q : quotes) {
        for (const auto* text : {&q.quote, &q.author, &q.phrase}) {
            FUZZ_CHECK(isValidUtf8(*text));
            FUZZ_CHECK(text->find('\0') == std::string::npos);
        }
        if (!q.stored()) continue;
        FUZZ_CHECK(!q.phrase.empty());
        if (layout == 0) FUZZ_CHECK(q.phrase.size() < maxPhraseBytes);
        if (layout == 3) FUZZ_CHECK(q.quote.size() < maxQuoteBytesD);
        if (layout >= 4) FUZZ_CHECK(q.quote.size() < maxPhraseBytes);
    }
    return 0;
}
