/*
 * Walks the page with one forward-moving cursor, pairing a quote with an author only when the
 * author marker comes before the next quote.
 */
#include "tools/scrape/page_formats.h"
#include "tools/scrape/page_text.h"

namespace tools::scrape {

using namespace markers;

std::string composePhrase(const std::string& quote, const std::string& author) {
    if (author.empty()) return quote;
    return "`" + quote + "`//(" + author + ")";
}

std::vector<PageQuote> readFormatA(std::string_view page) {
    std::vector<PageQuote> quotes;
    PageCursor cursor(page);
    // A1 ends inside the class attribute, so the second skip passes the rest of the opening tag.
    while (cursor.skipPast(A1) && cursor.skipPast(">")) {
        const auto text = cursor.takeUntil(A2);
        if (!text) break;
        PageQuote q;
        q.quote = trim(*text);
        if (comesFirst(cursor, A3, A1)) {
            cursor.skipPast(A3);
            cursor.skipPast(">");
            // An author marker with no link of its own before the next quote gives no author.
            if (comesFirst(cursor, A4, A1) && cursor.skipPast(A4) && cursor.skipPast(">"))
                q.author = trim(cursor.takeUntil(A5).value_or(""));
        }
        q.quote = replaceAll(replaceAll(std::move(q.quote), "<br />", ""), "&quot;", "");
        q.phrase = composePhrase(q.quote, q.author == "Desconhecido" ? "" : q.author);
        // The limit counts the composed phrase, whose wrapping adds 6 bytes: a 190-byte quote with
        // a 4-byte author reaches 200 and is skipped, while without an author it is stored.
        if (q.quote.empty()) q.skipped = "empty quote";
        else if (q.phrase.size() >= maxPhraseBytes) q.skipped = "200 bytes or more";
        quotes.push_back(std::move(q));
    }
    return quotes;
}

}  // namespace tools::scrape
