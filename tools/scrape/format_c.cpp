#include "tools/scrape/page_formats.h"
#include "tools/scrape/page_text.h"

namespace tools::scrape {

using namespace markers;

std::size_t readFormatC(std::string_view page, const QuoteSink& sink) {
    std::size_t searched = 0;
    PageCursor cursor(page, 0, &searched);
    for (auto at = cursor.find(C1); at != npos; at = cursor.find(C1)) {
        cursor.moveTo(at + C1.size());
        const auto text = cursor.takeUntil(C2);
        if (!text) break;
        PageQuote q;
        q.offset = at;
        q.quote = breaksToSlashes(storedText(trim(*text), "quote", q));
        auto author = cursor.upTo(cursor.find(C1));
        if (author.skipPast(C3) && author.skipPast(C4)) {
            if (const auto name = author.takeUntil(C2)) q.author = storedText(trim(*name), "author", q);
            else q.notes.emplace_back("author: it has no end before the next quote; left out");
        }
        q.phrase = composePhrase(q.quote, q.author);
        if (q.quote.empty()) q.skipped = "empty quote";
        if (!sink(std::move(q))) break;
    }
    return searched;
}

}  // namespace tools::scrape
