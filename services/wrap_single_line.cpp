#include "services/wrap_single_line.h"

#include "platform/utf8.h"

#include <vector>

namespace services {

// The kept part is the longest run of whole characters from the start that fits with "..." after
// it. Dropping one character at a time and measuring the whole rest each time costs the square of
// the length (13 s for a 10,000-character category). Widths grow with every character added, so
// the fitting length is found from the short end instead: lengths 1, 2, 4… until one does not
// fit, then halving between the last two. Every measured text is at most twice the part that
// fits, so a text of any length costs one measurement of it and a few of a screen's width.
void wrapSingleLine(engine::Text& text, double maxWidth) {
    if (text.width() <= maxWidth) return;
    const std::string full = text.text();
    // ends[k]: the byte where the first k characters end.
    std::vector<std::size_t> ends{0};
    for (std::size_t i = 0; i < full.size();) {
        platform::utf8::next(full, i);
        ends.push_back(i);
    }
    // Any part shorter than the whole; with nothing kept the text is "..." alone.
    const std::size_t longest = ends.size() - 2;
    const auto fits = [&](std::size_t k) {
        text.setText(full.substr(0, ends[k]) + "...");
        return text.width() <= maxWidth;
    };
    std::size_t good = 0, bad = longest + 1;  // good fits (or is 0), bad does not (or is past the end)
    for (std::size_t k = 1; k <= longest; k *= 2) {
        if (!fits(k)) {
            bad = k;
            break;
        }
        good = k;
    }
    if (bad > longest && good < longest) {
        if (fits(longest)) good = longest;
        else bad = longest;
    }
    while (bad - good > 1) {
        const std::size_t mid = good + (bad - good) / 2;
        if (fits(mid)) good = mid;
        else bad = mid;
    }
    text.setText(full.substr(0, ends[good]) + "...");
}

}  // namespace services
