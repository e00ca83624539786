#pragma once
// What a quote font needs measured before quotes are fitted in it: the font and the author's font
// opened, and their glyphs measured ahead at the sizes the fitting loop goes through from the
// base size. A quote made of the usual characters is then fitted without loading a glyph,
// whatever the sizes it shrinks through.

#include "engine/font_library.h"

#include <string>
#include <string_view>

namespace services {

// The characters quotes are written in: printable ASCII, the accented letters of Italian and its
// neighbours, and typographic quotes, dashes and the ellipsis. Others are measured as they come.
inline constexpr std::string_view kQuoteCharacters =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"
    "àáâäèéêëìíîïòóôöùúûüçñÀÁÂÄÈÉÊËÌÍÎÏÒÓÔÖÙÚÛÜÇÑ«»“”‘’„–—…";

// Prepares `quoteFont` and `authorFont` for quotes starting at `baseSize` (content units): opened
// now, measured on the font library's thread.
void prepareQuoteFont(engine::FontLibrary& fonts, const std::string& quoteFont, const std::string& authorFont,
                      double baseSize);

}  // namespace services
