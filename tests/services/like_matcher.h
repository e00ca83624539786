#pragma once
// The query language read straight from its rules, with no SQL: LIKE as SQLite defines it ("%"
// any run of characters, "_" any one character, A to Z matched in either case and every other
// character only as it is) and the terms and joins of the search field. The tests hold the
// app's statements, with and without the search index, against it.

#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace searchtest {

// The UTF-8 text as characters, A to Z in lower case.
inline std::u32string folded(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : c >> 5 == 6 ? 2 : c >> 4 == 14 ? 3 : c >> 3 == 30 ? 4 : 1;
        char32_t cp = length == 1 ? c : c & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (cp >= 'A' && cp <= 'Z') cp += 'a' - 'A';
        out += cp;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Backtracking to the last "%": linear enough for patterns of a few wildcards.
inline bool like(const std::u32string& pattern, const std::u32string& text) {
    std::size_t p = 0, t = 0, starP = std::u32string::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == U'_' || (pattern[p] != U'%' && pattern[p] == text[t]))) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == U'%') {
            starP = p++;
            starT = t;
        } else if (starP != std::u32string::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'%') ++p;
    return p == pattern.size();
}

struct Row {
    std::int64_t id = 0;
    std::u32string phrase;
    std::optional<std::u32string> author;
};

inline bool likeAny(const std::u32string& text, const std::vector<std::string>& patterns) {
    for (const auto& p : patterns)
        if (like(folded(p), text)) return true;
    return false;
}

inline bool plain(const Row& r, const std::string& t) { return likeAny(r.phrase, {"% " + t + "%", t + "%"}); }
inline bool exact(const Row& r, const std::string& w) {
    return likeAny(r.phrase, {"% " + w + " %", w + " %", "% " + w + ".%", "% " + w + ", %"});
}
inline bool author(const Row& r, const std::string& a) { return r.author && likeAny(*r.author, {a + "%", "% " + a + "%"}); }

// An exact term's word: between straight double quotes (one alone is an empty word), “ ” or « ».
inline std::optional<std::string> quotedWord(std::string_view s) {
    if (s == "\"") return std::string();
    for (const auto& [open, close] : {std::pair<std::string_view, std::string_view>{"\"", "\""}, {"\u201C", "\u201D"},
                                      {"\u00AB", "\u00BB"}}) {
        if (s.size() >= open.size() + close.size() && s.substr(0, open.size()) == open &&
            s.substr(s.size() - close.size()) == close)
            return std::string(s.substr(open.size(), s.size() - open.size() - close.size()));
    }
    return std::nullopt;
}
inline bool startsAuthor(std::string_view s) { return s.substr(0, 7) == "author:"; }

// Whether row `r` matches the field's text; nothing for a text that is blank once trimmed.
inline std::optional<bool> matches(const Row& r, std::string_view field) {
    const std::string_view space = " \t\n\r\v\f";
    const auto first = field.find_first_not_of(space);
    if (first == std::string_view::npos) return std::nullopt;
    const std::string q(field.substr(first, field.find_last_not_of(space) - first + 1));
    const auto term = [&](std::string_view part, bool authorAllowed) {
        if (authorAllowed && startsAuthor(part)) return author(r, std::string(part.substr(7)));
        const auto word = quotedWord(part);
        return word ? exact(r, *word) : plain(r, std::string(part));
    };
    if (const auto bar = q.find('|'); bar != std::string::npos) {
        const std::string_view one = std::string_view(q).substr(0, bar);
        std::string_view two = std::string_view(q).substr(bar + 1);
        two = two.substr(0, two.find('|'));
        if (startsAuthor(two)) return term(one, false) && term(two, true);
        return term(one, false) || term(two, false);
    }
    return term(q, true);
}

}  // namespace searchtest
