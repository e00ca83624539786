#pragma once
// The reviewable source of the quote database: UTF-8 TSV files, one quote a line,
//   phrase <TAB> author <TAB> columns <TAB> source
// where columns are category column numbers separated by commas and source names the work an
// attributed quote comes from ("-" for none). Lines starting with '#' and blank lines are skipped.

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tools::quotes {

struct SourceQuote {
    std::string phrase;
    std::string author;  // "-" for none
    std::vector<int> columns;
    std::string source;
    std::string file;
    int line = 0;
};

struct SourceError {
    std::string file;
    int line = 0;  // 0 when the error concerns the whole collection
    std::string message;
};

struct Parsed {
    std::vector<SourceQuote> quotes;
    std::vector<SourceError> errors;
};

inline constexpr std::size_t maxPhraseLength = 280;  // code points
inline constexpr int columnCount = 45;

// What the whole collection must add up to: the number of quotes and, for column n (1-based),
// `perColumn[n - 1]` tagged quotes.
struct Expected {
    int quotes = 0;
    std::array<int, columnCount> perColumn{};
};

Parsed parseSource(std::string_view text, const std::string& fileName);

// Checks that need the whole collection: counts, duplicates, author spellings.
std::vector<SourceError> checkCollection(std::span<const SourceQuote> quotes, const Expected& expected);

// The key under which two phrases count as the same words: case, accents, punctuation and
// spacing folded away.
std::string duplicateKey(std::string_view text);

// Number of code points of valid UTF-8; -1 when the text is not valid UTF-8.
long utf8Length(std::string_view text);

// Writes the quote table, ids 1…N in the order given, to `target` through a file beside it
// that replaces the target only once complete. Returns an empty string or the error.
std::string writeDatabase(std::span<const SourceQuote> quotes, const std::filesystem::path& target);

}  // namespace tools::quotes
