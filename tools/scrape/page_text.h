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

// A walk through one page.
class PageCursor {
public:
    explicit PageCursor(std::string_view page) : m_page(page) {}

    std::size_t position() const { return m_pos; }
    void moveTo(std::size_t pos) { m_pos = pos; }
    // Where `marker` next starts, from the current position; npos when it does not follow.
    std::size_t find(std::string_view marker) const { return m_page.find(marker, m_pos); }
    // Moves past the next `marker`; false (and no move) when it does not follow.
    bool skipPast(std::string_view marker);
    // The text up to the next `end`, moving past `end`; absent (and no move) when `end` does not follow.
    std::optional<std::string> takeUntil(std::string_view end);

private:
    std::string_view m_page;
    std::size_t m_pos = 0;
};

// True when `marker` comes before `next` from `cursor`, or `next` does not follow at all: the
// author marker belongs to the current quote only then.
bool comesFirst(const PageCursor& cursor, std::string_view marker, std::string_view next);

}  // namespace tools::scrape
