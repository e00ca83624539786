#include "tools/scrape/page_formats.h"
#include "tools/scrape/page_text.h"
#include "tools/scrape/text_repair.h"

#include <array>
#include <utility>

namespace tools::scrape {

namespace {
// In this order. Four entries are written without their semicolon; a semicolon that follows one
// of them belongs to the entity and goes with it ("Ciao&nbsp;mondo" is "Ciao mondo", not
// "Ciao ;mondo").
struct Cleaning {
    std::string_view from;
    std::string_view to;
    bool takesSemicolon = false;
};
constexpr std::array<Cleaning, 16> cleaning{{
    {"<br />", ""},
    {"<br/>", ""},
    {"&#8230;", "..."},
    {"&#8211;", "–"},
    {"&#8220;", "“"},
    {"&#8221;", "”"},
    {"&#8216;", "‘"},
    {"&#8217;", "’"},
    {"&quot;", ""},
    {"&#8206", "", true},
    {"&#9829", "", true},
    {"&#038", "", true},
    {"&lt;3", ""},
    {"🤗", ""},
    {"&nbsp", " ", true},
    {"&ecirc;", "ê"},
}};

// The views point at string literals, so they stay valid after markersOf returns.
struct VariantMarkers {
    std::string_view quote;
    std::string_view author;
};
// Each value other than 1 selects the second pair; runScrape lets only 1 and 2 through.
VariantMarkers markersOf(int variant) {
    if (variant == 1) return {"<span class=\"frase\">", "<span class=\"autore\">"};
    return {"<span class=\"italiano\">", "<span class=\"autoreestero\">"};
}
}  // namespace

std::string cleanFormatE(std::string text) {
    for (const auto& entry : cleaning) {
        if (entry.takesSemicolon) text = replaceAll(std::move(text), std::string(entry.from) + ";", entry.to);
        text = replaceAll(std::move(text), entry.from, entry.to);
    }
    return text;
}

std::size_t readFormatE(std::string_view page, int variant, const QuoteSink& sink) {
    const auto marks = markersOf(variant);
    std::size_t searched = 0;
    PageCursor cursor(page, 0, &searched);
    for (auto at = cursor.find(marks.quote); at != npos; at = cursor.find(marks.quote)) {
        cursor.moveTo(at + marks.quote.size());
        const auto text = cursor.takeUntil(markers::C2);
        if (!text) break;
        PageQuote q;
        q.offset = at;
        q.quote = trim(cleanFormatE(storedText(*text, "quote", q)));
        auto author = cursor.upTo(cursor.find(marks.quote));
        if (author.skipPast(marks.author)) {
            if (const auto raw = author.takeUntil(markers::C2)) {
                // The site puts the name between two signs, as (Dante) or «Dante»: one whole
                // character goes at each end, however many bytes it takes.
                q.author = trim(cleanFormatE(withoutFirstAndLastCharacter(storedText(*raw, "author", q))));
            } else {
                q.notes.emplace_back("author: it has no end before the next quote; left out");
            }
        }
        if (q.author.empty()) q.author = "-";
        q.phrase = q.quote;
        if (q.quote.empty()) q.skipped = "empty quote";
        else if (q.quote.size() >= maxPhraseBytes) q.skipped = "200 bytes or more";
        if (!sink(std::move(q))) break;
    }
    return searched;
}

}  // namespace tools::scrape
