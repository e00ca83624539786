/*
 * Collects quotes in one forward pass, where C2 ends both the quote and its author, so the quote
 * must be taken first.
 */
#include "tools/scrape/page_formats.h"
#include "tools/scrape/page_text.h"

namespace tools::scrape {

using namespace markers;

std::vector<PageQuote> readFormatC(std::string_view page) {
    std::vector<PageQuote> quotes;
    PageCursor cursor(page);
    // C1 is the tail of an opening tag, so the text starts right behind it.
    while (cursor.skipPast(C1)) {
        const auto text = cursor.takeUntil(C2);
        if (!text) break;
        PageQuote q;
        q.quote = breaksToSlashes(trim(*text));
        if (comesFirst(cursor, C3, C1)) {
            cursor.skipPast(C3);
            if (cursor.skipPast(C4)) q.author = trim(cursor.takeUntil(C2).value_or(""));
        }
        q.phrase = composePhrase(q.quote, q.author);
        if (q.quote.empty()) q.skipped = "empty quote";
        quotes.push_back(std::move(q));
    }
    return quotes;
}

}  // namespace tools::scrape
