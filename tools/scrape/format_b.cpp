#include "tools/scrape/page_formats.h"
#include "tools/scrape/page_text.h"

namespace tools::scrape {

using namespace markers;

std::size_t readFormatB(std::string_view page, const QuoteSink& sink) {
    std::size_t searched = 0;
    PageCursor cursor(page, 0, &searched);
    for (auto at = cursor.find(B1); at != npos; at = cursor.find(B1)) {
        cursor.moveTo(at + B1.size());
        if (!cursor.skipPast(">")) break;
        const auto text = cursor.takeUntil(B2);
        if (!text) break;
        PageQuote q;
        q.offset = at;
        q.quote = breaksToSlashes(storedText(trim(replaceAll(*text, B3, "")), "quote", q));
        auto author = cursor.upTo(cursor.find(B1));
        if (author.skipPast(B4)) {
            // An author block left open must not take the next quote's author, nor its quote.
            if (const auto raw = author.takeUntil(B5)) {
                const auto lastTag = raw->rfind('>');
                const std::string name = lastTag == npos ? *raw : raw->substr(lastTag + 1);
                q.author = storedText(trim(replaceAll(name, "\"", "")), "author", q);
            } else {
                q.notes.emplace_back("author: its block has no end before the next quote; left out");
            }
        }
        q.phrase = composePhrase(q.quote, q.author);
        if (q.quote.empty()) q.skipped = "empty quote";
        if (!sink(std::move(q))) break;
    }
    return searched;
}

}  // namespace tools::scrape
