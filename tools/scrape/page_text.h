#pragma once
// Plain-text work on a saved page: markers are matched as they are written, never as patterns,
// and every step searches onward from where the one before stopped.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tools::scrape {

inline constexpr std::size_t npos = std::string_view::npos;

// Leading and trailing white space removed; all white space becomes empty.
std::string trim(std::string_view text);
std::string replaceAll(std::string text, std::string_view from, std::string_view to);

// The B, C and D rule: both forms of "<br />" become "//", then one "//" at the very end goes.
std::string breaksToSlashes(std::string text);

// A walk through one page, or through the part of it before a given place.
class PageCursor {
public:
    // `searched`, when given, adds up the bytes every search went through: the reader's work.
    explicit PageCursor(std::string_view page, std::size_t pos = 0, std::size_t* searched = nullptr)
        : m_page(page), m_pos(pos), m_searched(searched) {}

    std::size_t position() const { return m_pos; }
    void moveTo(std::size_t pos) { m_pos = pos; }
    // Where `marker` next starts, from the current position; npos when it does not follow.
    std::size_t find(std::string_view marker) const;
    // Moves past the next `marker`; false (and no move) when it does not follow.
    bool skipPast(std::string_view marker);
    // The text up to the next `end`, moving past `end`; absent (and no move) when `end` does not follow.
    std::optional<std::string> takeUntil(std::string_view end);

    // A cursor from here that sees the page only up to `end` (npos: to its end). An author is
    // read through the one that ends at the next quote marker: its markers belong to the current
    // quote only before that, and no search for them reads the rest of the page, so a page is
    // read in one pass however few authors it has.
    PageCursor upTo(std::size_t end) const;

private:
    std::string_view m_page;
    std::size_t m_pos = 0;
    std::size_t* m_searched = nullptr;
};

}  // namespace tools::scrape
