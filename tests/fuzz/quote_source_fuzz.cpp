// Any source file: every quote read has a line, category columns in 1…45 and valid UTF-8, and
// every error names a line of the file.
#include "fuzz_check.h"
#include "tools/quotes/quote_source.h"

#include <algorithm>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = tools::quotes::parseSource(text, "fuzz.tsv");
    const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const auto& q : parsed.quotes) {
        FUZZ_CHECK(q.line >= 1 && q.line <= lines);
        for (const int c : q.columns) FUZZ_CHECK(c >= 1 && c <= tools::quotes::columnCount);
        FUZZ_CHECK(tools::quotes::utf8Length(q.phrase) >= 0);
    }
    for (const auto& e : parsed.errors) FUZZ_CHECK(e.line >= 0 && e.line <= lines);
    return 0;
}
