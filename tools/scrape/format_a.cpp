#include "tools/scrape/page_formats.h"
#include "tools/scrape/page_text.h"

namespace tools::scrape {

using namespace markers;

std::size_t readFormatA(std::string_view page, const QuoteSink& sink) {
    std::size_t searched = 0;
    PageCursor cursor(page, 0, &searched);
    for (auto at = cursor.find(A1); at != npos; at = cursor.find(A1)) {
        cursor.moveTo(at + A1.size());
        if (!cursor.skipPast(">")) break;
        const auto text = cursor.takeUntil(A2);
        if (!text) break;
        PageQuote q;
        q.offset = at;
        q.quote = storedText(trim(*text), "quote", q);
        auto author = cursor.upTo(cursor.find(A1));
        // An author marker with no link of its own before the next quote gives no author.
        if (author.skipPast(A3) && author.skipPast(">") && author.skipPast(A4) && author.skipPast(">")) {
            if (const auto name = author.takeUntil(A5)) q.author = storedText(trim(*name), "author", q);
            else q.notes.emplace_back("author: its link has no end before the next quote; left out");
        }
        q.quote = replaceAll(replaceAll(std::move(q.quote), "<br />", ""), "&quot;", "");
        q.phrase = composePhrase(q.quote, q.author == "Desconhecido" ? "" : q.author);
        if (q.quote.empty()) q.skipped = "empty quote";
        else if (q.phrase.size() >= maxPhraseBytes) q.skipped = "200 bytes or more";
        if (!sink(std::move(q))) break;
    }
    return searched;
}

}  // namespace tools::scrape
