#include "tools/scrape/page_formats.h"
#include "tools/scrape/page_text.h"

#include <array>

namespace tools::scrape {

using namespace markers;

namespace {
// The site wraps each quote in a pair of three-byte quotation marks (U+2018 to U+201F, as “ and
// ”). They are cut only where they are there: cutting three bytes of a quote without them would
// take its first and last letters and could split a character.
bool isWrappingMark(std::string_view three) {
    return three.size() == 3 && three[0] == '\xE2' && three[1] == '\x80' &&
           static_cast<unsigned char>(three[2]) >= 0x98 && static_cast<unsigned char>(three[2]) <= 0x9F;
}

std::string withoutWrapping(std::string text) {
    if (text.size() >= 3 && isWrappingMark(std::string_view(text).substr(text.size() - 3))) text.resize(text.size() - 3);
    if (isWrappingMark(std::string_view(text).substr(0, 3))) text.erase(0, 3);
    return text;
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

std::size_t readFormatD(std::string_view page, const QuoteSink& sink) {
    std::size_t searched = 0;
    PageCursor cursor(page, 0, &searched);
    for (auto at = cursor.find(D1); at != npos; at = cursor.find(D1)) {
        cursor.moveTo(at + D1.size());
        if (!cursor.skipPast(D2)) break;
        const auto text = cursor.takeUntil(D3);
        if (!text) break;
        PageQuote q;
        q.offset = at;
        q.quote = withoutWrapping(breaksToSlashes(storedText(trim(*text), "quote", q)));
        q.skipped = whySkipped(q.quote);
        if (q.stored()) {
            auto author = cursor.upTo(cursor.find(D1));
            if (author.skipPast(D4) && author.skipPast(D2)) {
                if (const auto name = author.takeUntil(D3)) q.author = storedText(trim(*name), "author", q);
                else q.notes.emplace_back("author: its link has no end before the next quote; left out");
            }
        }
        q.phrase = composePhrase(q.quote, q.author);
        if (!sink(std::move(q))) break;
    }
    return searched;
}

}  // namespace tools::scrape
