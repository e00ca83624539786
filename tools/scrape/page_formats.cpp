#include "tools/scrape/page_formats.h"

#include "tools/scrape/text_repair.h"

#include <fmt/format.h>

namespace tools::scrape {

std::string composePhrase(const std::string& quote, const std::string& author) {
    if (author.empty()) return quote;
    return "`" + quote + "`//(" + author + ")";
}

std::string storedText(std::string_view text, std::string_view what, PageQuote& q) {
    TextRepairs repairs;
    auto repaired = repairText(text, repairs);
    if (repairs.notUtf8 != 0)
        q.notes.push_back(fmt::format("{}: {} byte(s) that were no UTF-8 read as Latin-1 (Windows-1252)", what,
                                      repairs.notUtf8));
    if (repairs.nul != 0) q.notes.push_back(fmt::format("{}: {} NUL byte(s) removed", what, repairs.nul));
    return repaired;
}

std::size_t readPageQuotes(Format format, int variant, std::string_view page, const QuoteSink& sink) {
    switch (format) {
        case Format::A:
            return readFormatA(page, sink);
        case Format::B:
            return readFormatB(page, sink);
        case Format::C:
            return readFormatC(page, sink);
        case Format::D:
            return readFormatD(page, sink);
        case Format::E:
            return readFormatE(page, variant, sink);
    }
    return 0;
}

namespace {
std::vector<PageQuote> gathered(Format format, int variant, std::string_view page) {
    std::vector<PageQuote> quotes;
    readPageQuotes(format, variant, page, [&](PageQuote&& q) {
        quotes.push_back(std::move(q));
        return true;
    });
    return quotes;
}
}  // namespace

std::vector<PageQuote> readFormatA(std::string_view page) { return gathered(Format::A, 0, page); }
std::vector<PageQuote> readFormatB(std::string_view page) { return gathered(Format::B, 0, page); }
std::vector<PageQuote> readFormatC(std::string_view page) { return gathered(Format::C, 0, page); }
std::vector<PageQuote> readFormatD(std::string_view page) { return gathered(Format::D, 0, page); }
std::vector<PageQuote> readFormatE(std::string_view page, int variant) { return gathered(Format::E, variant, page); }

}  // namespace tools::scrape
