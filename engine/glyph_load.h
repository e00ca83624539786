#pragma once
// What the glyph cache and its warmer read from FreeType, in one place so that both read it the
// same way: SDL_ttf's charmap choice, size, font metrics and glyph boxes, and the advance
// HarfBuzz's FreeType functions give. For engine sources only.

#include "engine/glyph_cache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine::glyphload {

// SDL_ttf loads glyphs, and has HarfBuzz's FreeType functions load them, with these flags: hinted
// for the normal target.
inline constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// The charmap SDL_ttf chooses when it opens a font.
void chooseCharmap(FT_Face face);
// Whether loading a glyph gives the advance HarfBuzz asks FreeType for (TrueType: one load
// serves both).
bool advanceFromLoad(FT_Face face);
// Sets the face's current size object to `pixelSize` as SDL_ttf sets a font's size; false on error.
bool setSize(FT_Face face, int pixelSize);
// The font metrics and HarfBuzz scale at the face's current size.
SizeSetup setup(FT_Face face);
// Loads `glyph` at the face's current size into `out`: its box, and its advance when the load gives it.
void measure(FT_Face face, std::uint32_t glyph, bool advanceFromLoad, GlyphMeasure& out);
// HarfBuzz's advance for `glyph` at the face's current size.
int advance(FT_Face face, std::uint32_t glyph);

}  // namespace engine::glyphload
