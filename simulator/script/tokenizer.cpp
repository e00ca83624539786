/*
 * Scans a line once from left to right, collecting each word's text and its place in the raw line.
 */
#include "simulator/script/tokenizer.h"

namespace simulator {

std::optional<std::vector<Token>> tokenize(const std::string& line, std::string* error) {
    std::vector<Token> out;
    std::size_t i = 0;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        // Trailing blanks end here, without adding an empty word.
        if (i >= line.size()) break;
        Token t;
        t.begin = i;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash before anything else stays as it is: "a\n" keeps both characters.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    t.text += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    // The closing quote ends the word even with no blank after it, so "a"b gives
                    // two words. An empty pair of quotes gives an empty word.
                    break;
                } else {
                    t.text += line[i++];
                }
            }
            if (!closed) {
                if (error) *error = "unterminated quote";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && !blank(line[i])) t.text += line[i++];
        }
        t.end = i;
        out.push_back(std::move(t));
    }
    return out;
}

}  // namespace simulator
