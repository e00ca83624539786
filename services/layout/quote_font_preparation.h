#pragma once
// What a quote font needs measured before quotes are fitted in it: the font and the author's font
// opened, and their glyphs measured ahead at the sizes the fitting loop goes through from the
// base size down to half of it. A quote made of the usual characters is then fitted without
// loading a glyph; the few that shrink further (the longest quotes in the widest fonts stop at
// about 0.45 of the base) load the glyphs of their last sizes as they go.

#include "engine/font_library.h"

#include <string>
#include <string_view>

namespace services {

// The characters quotes are written in: letters, digits, the punctuation of prose, the accented
// letters of Italian, typographic quotes, dashes and the ellipsis. Others are measured as they come.
inline constexpr std::string_view kQuoteCharacters =
    " !\"'(),-./0123456789:;?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    "àáèéìíîòóùúÀÁÈÉÌÍÒÓÙÚ«»“”‘’–—…";

// Prepares `quoteFont` and `authorFont` for quotes starting at `baseSize` (content units): opened
// now, measured on the font library's thread.
void prepareQuoteFont(engine::FontLibrary& fonts, const std::string& quoteFont, const std::string& authorFont,
                      double baseSize);

}  // namespace services
