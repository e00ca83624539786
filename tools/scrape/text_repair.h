#pragma once
// Scraped text is stored as UTF-8 without NUL bytes, whatever the page held: the app counts and
// cuts whole characters, and SQLite's length() and the app's own reads end a text at a NUL.

#include <cstddef>
#include <string>
#include <string_view>

namespace tools::scrape {

struct TextRepairs {
    int notUtf8 = 0;  // bytes outside any valid UTF-8 sequence, read as Windows-1252 (Latin-1)
    int nul = 0;      // NUL bytes removed
    bool any() const { return notUtf8 != 0 || nul != 0; }
};

// Valid UTF-8 sequences are kept as they are; every other byte is taken for the character it
// stands for in Windows-1252, the superset of Latin-1 that pages saved without UTF-8 use (the
// five bytes it leaves undefined become U+FFFD); NUL bytes go. What was done is added to `repairs`.
std::string repairText(std::string_view text, TextRepairs& repairs);

// The length of the valid UTF-8 sequence starting at `at`, or 0 when none starts there.
std::size_t utf8SequenceAt(std::string_view text, std::size_t at);
bool isValidUtf8(std::string_view text);

// `text` without its first and last character (whole UTF-8 characters); empty when it has fewer
// than three. `text` must be valid UTF-8.
std::string withoutFirstAndLastCharacter(std::string_view text);

}  // namespace tools::scrape
