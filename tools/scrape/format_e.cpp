/*
 * Reads quotes with a pair of markers chosen by variant and passes both quote and author through
 * one cleaning table. Unlike the other layouts it leaves the author out of the phrase, since the
 * writer stores it in a column of its own.
 */
#include "tools/scrape/page_formats.h"
#include "tools/scrape/page_text.h"

#include <array>
#include <utility>

namespace tools::scrape {

namespace {
// In this order. Four entries have no semicolon and leave a following one in place.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> cleaning{{
    {"<br />", ""},
    {"<br/>", ""},
    {"&#8230;", "..."},
    {"&#8211;", "–"},
    {"&#8220;", "“"},
    {"&#8221;", "”"},
    {"&#8216;", "‘"},
    {"&#8217;", "’"},
    {"&quot;", ""},
    {"&#8206", ""},
    {"&#9829", ""},
    {"&#038", ""},
    {"&lt;3", ""},
    {"🤗", ""},
    {"&nbsp", " "},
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
    // Each entry works on the result of the ones before it, so moving an entry can change the
    // text.
    for (const auto& [from, to] : cleaning) text = replaceAll(std::move(text), from, to);
    return text;
}

std::vector<PageQuote> readFormatE(std::string_view page, int variant) {
    const auto marks = markersOf(variant);
    std::vector<PageQuote> quotes;
    PageCursor cursor(page);
    while (cursor.skipPast(marks.quote)) {
        const auto text = cursor.takeUntil(markers::C2);
        if (!text) break;
        PageQuote q;
        // Cleaning comes before the trim because "&nbsp" at an edge becomes a space.
        q.quote = trim(cleanFormatE(*text));
        if (comesFirst(cursor, marks.author, marks.quote)) {
            cursor.skipPast(marks.author);
            // The site puts the name between two one-byte signs.
            const auto raw = cursor.takeUntil(markers::C2).value_or("");
            // With two bytes or fewer there is no name between the signs. "(Ana)" is 5 bytes, so 3
            // are taken from offset 1.
            if (raw.size() > 2) q.author = trim(cleanFormatE(raw.substr(1, raw.size() - 2)));
        }
        if (q.author.empty()) q.author = "-";
        q.phrase = q.quote;
        if (q.quote.empty()) q.skipped = "empty quote";
        else if (q.quote.size() >= maxPhraseBytes) q.skipped = "200 bytes or more";
        quotes.push_back(std::move(q));
    }
    return quotes;
}

}  // namespace tools::scrape
