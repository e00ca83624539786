#pragma once
// The five layouts of saved quote pages. Each reader takes one whole page and returns its
// quotes in document order, each with what is stored for it or why it is not.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tools::scrape {

enum class Format { A, B, C, D, E };

struct PageQuote {
    std::string quote;    // as read and cleaned
    std::string author;   // as read; empty for none (format E: "-")
    std::string phrase;   // what is stored: the composed phrase (A to D) or the quote (E)
    std::string skipped;  // why the quote is not stored; empty when it is
    // What was mended on the way (text that was no UTF-8, NUL bytes, an author block without its
    // end), for the person to look at; the quote is stored all the same.
    std::vector<std::string> notes;
    std::size_t offset = 0;  // where its quote marker starts on the page
    bool stored() const { return skipped.empty(); }
};

// Takes each quote as soon as it is read; false stops the page there.
using QuoteSink = std::function<bool(PageQuote&&)>;

// Formats A to D keep the author in the phrase: `quote`//(author).
std::string composePhrase(const std::string& quote, const std::string& author);

namespace markers {
inline constexpr std::string_view A1 = "<p class=\"frase";  // no closing quote: any class starting with frase
inline constexpr std::string_view A2 = "</p>";
inline constexpr std::string_view A3 = "<span class=\"autor\"";
inline constexpr std::string_view A4 = "<a href=\"";
inline constexpr std::string_view A5 = "</a>";
inline constexpr std::string_view B1 = "<p class=\"frase\"";
inline constexpr std::string_view B2 = "</p>";
inline constexpr std::string_view B3 = "<p>";
inline constexpr std::string_view B4 = "<span class=\"autor\">";
inline constexpr std::string_view B5 = "</a></span>";
inline constexpr std::string_view C1 = "title\">";
inline constexpr std::string_view C2 = "</span>";
inline constexpr std::string_view C3 = "author\">";
inline constexpr std::string_view C4 = "<span >";
inline constexpr std::string_view D1 = "<h3 class=\"blockquote-text\">";
inline constexpr std::string_view D2 = "\">";
inline constexpr std::string_view D3 = "</a>";
inline constexpr std::string_view D4 = "<p class=\"blockquote-origin\">";
}  // namespace markers

inline constexpr std::size_t maxPhraseBytes = 200;  // A and E store shorter phrases only
inline constexpr std::size_t maxQuoteBytesD = 275;  // D stores shorter quotes only

// Each reader hands the page's quotes to `sink` in document order and returns the bytes its
// searches went through. A page is read in one pass: that work, and so the time, grows with the
// page's size, not with its size times its quotes.
std::size_t readFormatA(std::string_view page, const QuoteSink& sink);
std::size_t readFormatB(std::string_view page, const QuoteSink& sink);
std::size_t readFormatC(std::string_view page, const QuoteSink& sink);
std::size_t readFormatD(std::string_view page, const QuoteSink& sink);
// Variant 1 or 2 of format E.
std::size_t readFormatE(std::string_view page, int variant, const QuoteSink& sink);
std::size_t readPageQuotes(Format format, int variant, std::string_view page, const QuoteSink& sink);

// The same, gathered.
std::vector<PageQuote> readFormatA(std::string_view page);
std::vector<PageQuote> readFormatB(std::string_view page);
std::vector<PageQuote> readFormatC(std::string_view page);
std::vector<PageQuote> readFormatD(std::string_view page);
std::vector<PageQuote> readFormatE(std::string_view page, int variant);

// Format E's cleaning table, applied in its order.
std::string cleanFormatE(std::string text);

// Quote and author as they are stored: valid UTF-8 without NUL bytes, with a note in `q` for
// what was repaired. Every reader runs its texts through it before it measures or composes them.
std::string storedText(std::string_view text, std::string_view what, PageQuote& q);

}  // namespace tools::scrape
