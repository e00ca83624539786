#pragma once
// Splits a script line into words. Words are separated by blanks; a word in double quotes may hold
// blanks, and \" and \\ inside it stand for " and \. A line whose first word starts with # is a
// comment.

#include <optional>
#include <string>
#include <vector>

namespace simulator {

struct Token {
    std::string text;
    std::size_t begin = 0, end = 0;  // where the word stands in the line, quotes included
};

// Nothing (with `error` set) when a quote is not closed.
std::optional<std::vector<Token>> tokenize(const std::string& line, std::string* error);

}  // namespace simulator
