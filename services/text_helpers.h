#pragma once
// Text operations shared by the screens and the start-up: split at a separator, trim, and
// whole-character UTF-8 handling for truncation.

#include <string>
#include <string_view>
#include <vector>

namespace services {

// The pieces between occurrences of `separator`, matched literally. Empty pieces stay: "a,,b"
// gives "a", "", "b"; "a," ends with ""; the empty text gives one empty piece.
std::vector<std::string> split(std::string_view text, char separator);

// The text without leading and trailing space, tab, line feed, carriage return, vertical tab
// and form feed.
std::string trim(std::string_view text);

// Removes the last whole UTF-8 character (never a lone byte of one); no-op on the empty text.
void dropLastCharacter(std::string& text);

// Joins the pieces with `separator` between them.
std::string join(const std::vector<std::string>& pieces, std::string_view separator);

}  // namespace services
