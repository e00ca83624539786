#pragma once
// Texts shaped once in a font's own units and placed at any size.
//
// HarfBuzz positions a glyph at its advance from the font functions (the hinted advance at the
// size) plus what the font's positioning lookups add, each adjustment scaled from font units by
// HarfBuzz's multiplier for the size. Where a font adjusts a glyph once at most, the adjustment
// read in font units and scaled here is the one HarfBuzz adds at that size, so a text shaped once
// is placed at every size glyph for glyph as shaping at that size places it. Shaping in units
// gives every glyph a marker advance: a glyph whose advance shaping set rather than adjusted
// (a zero-width mark, a hidden character, a fallback space, an attachment) shows as not scaling.
// For engine sources only.

#include "engine/glyph_cache.h"

#include <hb.h>

#include <cstdint>
#include <string_view>

namespace engine::unitshaping {

// Whether texts in the face may be shaped in units: no kerning table (FreeType kerns from it by
// its own rounding), no AAT positioning, and a positioning table of one adjusting lookup at most
// and no contextual positioning, which could add a second adjustment.
bool positionsScale(hb_face_t* face);
// A font over `parent` at the face's own units, every glyph advancing by the marker.
hb_font_t* createUnitFont(hb_font_t* parent);
// `text` shaped with the unit font, as the renderer shapes it (left to right, unknown script).
UnitRun shape(hb_font_t* unit, hb_buffer_t* buffer, std::string_view text);

// HarfBuzz's multiplier for font units at `scale`, float division and all, and its scaling.
inline std::int64_t multiplier(int scale, unsigned upem) {
    return static_cast<std::int64_t>(static_cast<float>(static_cast<std::int64_t>(scale) << 16) / static_cast<float>(upem));
}
inline int emMult(std::int16_t v, std::int64_t mult) { return static_cast<int>((v * mult + 32768) >> 16); }

}  // namespace engine::unitshaping
