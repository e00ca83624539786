/*
 * Unwraps each quote and decides whether it is stored before looking for its author, so a skipped
 * quote keeps an empty author and the next search for D1 passes over its author block.
 */
#include "tools/scrape/page_formats.h"
#include "tools/scrape/page_text.h"

namespace tools::scrape {

using namespace markers;

namespace {
// The site wraps each quote in a pair of three-byte quotation marks.
std::string withoutWrapping(const std::string& text) {
    // Also keeps size() - 6 from wrapping round on short text. Ten bytes give the four from offset
    // 3.
    if (text.size() <= 6) return {};
    return text.substr(3, text.size() - 6);
}

// The first reason that applies is the one reported.
std::string whySkipped(const std::string& quote) {
    if (quote.empty()) return "empty quote";
    if (quote.find("//") != npos) return "line break inside";
    if (quote.find('#') != npos) return "holds #";
    if (quote.find('&') != npos) return "holds &";
    if (quote.size() >= maxQuoteBytesD) return "275 bytes or more";
    return {};
}
}  // namespace

std::vector<PageQuote> readFormatD(std::string_view page) {
    std::vector<PageQuote> quotes;
    PageCursor cursor(page);
    while (cursor.skipPast(D1) && cursor.skipPast(D2)) {
        const auto text = cursor.takeUntil(D3);
        if (!text) break;
        PageQuote q;
        // breaksToSlashes must come first: a break after the closing mark would otherwise shift
        // the three bytes cut from the end.
        q.quote = withoutWrapping(breaksToSlashes(trim(*text)));
        q.skipped = whySkipped(q.quote);
        if (q.stored() && comesFirst(cursor, D4, D1)) {
            cursor.skipPast(D4);
            if (cursor.skipPast(D2)) q.author = trim(cursor.takeUntil(D3).value_or(""));
        }
        q.phrase = composePhrase(q.quote, q.author);
        quotes.push_back(std::move(q));
    }
    return quotes;
}

}  // namespace tools::scrape
