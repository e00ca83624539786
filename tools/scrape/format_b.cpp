/*
 * Reads quote and author blocks in one forward pass, sharing composePhrase with the other layouts
 * but setting no length limit.
 */
#include "tools/scrape/page_formats.h"
#include "tools/scrape/page_text.h"

namespace tools::scrape {

using namespace markers;

std::vector<PageQuote> readFormatB(std::string_view page) {
    std::vector<PageQuote> quotes;
    PageCursor cursor(page);
    while (cursor.skipPast(B1) && cursor.skipPast(">")) {
        const auto text = cursor.takeUntil(B2);
        if (!text) break;
        PageQuote q;
        // The trim follows the removal of B3 so that white space behind that tag goes too.
        q.quote = breaksToSlashes(trim(replaceAll(*text, B3, "")));
        if (comesFirst(cursor, B4, B1)) {
            cursor.skipPast(B4);
            if (const auto raw = cursor.takeUntil(B5)) {
                // The raw text still holds the link's opening tag; the name follows the last '>',
                // so `<a href="x">Ana` gives Ana.
                const auto lastTag = raw->rfind('>');
                const std::string name = lastTag == npos ? *raw : raw->substr(lastTag + 1);
                q.author = trim(replaceAll(name, "\"", ""));
            }
        }
        q.phrase = composePhrase(q.quote, q.author);
        if (q.quote.empty()) q.skipped = "empty quote";
        quotes.push_back(std::move(q));
    }
    return quotes;
}

}  // namespace tools::scrape
