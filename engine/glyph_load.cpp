#include "engine/glyph_load.h"

#include FT_ADVANCES_H
#include FT_FONT_FORMATS_H

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace engine::glyphload {

namespace {

// SDL_ttf's rounding of 26.6 values to whole pixels.
int floor26(long x) { return static_cast<int>((x & -64) / 64); }
int ceil26(long x) { return floor26(x + 63); }

// HarfBuzz's FreeType advance from FreeType's 16.16 one: to 26.6, through a float.
int hbAdvance(long v) {
    const float xMult = 1.f;
    return static_cast<int>(static_cast<float>(v) * xMult + (1 << 9)) >> 10;
}

}  // namespace

// Full Unicode first, then the other Unicode and symbol maps; otherwise FreeType's own choice.
void chooseCharmap(FT_Face face) {
    FT_CharMap found = nullptr;
    for (int i = 0; i < face->num_charmaps && !found; ++i) {
        FT_CharMap c = face->charmaps[i];
        if (c->platform_id == 3 && c->encoding_id == 10) found = c;
    }
    for (int i = 0; i < face->num_charmaps && !found; ++i) {
        FT_CharMap c = face->charmaps[i];
        if ((c->platform_id == 3 && c->encoding_id == 1) || (c->platform_id == 3 && c->encoding_id == 0) ||
            (c->platform_id == 2 && c->encoding_id == 1) || c->platform_id == 0)
            found = c;
    }
    if (found) FT_Set_Charmap(face, found);
}

// FreeType asks for an advance by loading the glyph with FT_LOAD_ADVANCE_ONLY, which a TrueType
// load honours only with the same device widths a full load uses, and the auto-hinter ignores.
bool advanceFromLoad(FT_Face face) {
    const char* format = FT_Get_Font_Format(face);
    return format && std::string_view(format) == "TrueType";
}

bool setSize(FT_Face face, int pixelSize) {
    if (FT_IS_SCALABLE(face)) return FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0) == 0;
    // Without outlines the "size" picks one of the strikes.
    if (face->num_fixed_sizes <= 0) return false;
    return FT_Select_Size(face, std::clamp(pixelSize, 0, face->num_fixed_sizes - 1)) == 0;
}

SizeSetup setup(FT_Face face) {
    SizeSetup s;
    const FT_Size_Metrics& sm = face->size->metrics;
    if (FT_IS_SCALABLE(face)) {
        const FT_Fixed scale = sm.y_scale;
        s.metrics.ascent = ceil26(FT_MulFix(face->ascender, scale));
        s.metrics.descent = ceil26(FT_MulFix(face->descender, scale));
        s.metrics.height = ceil26(FT_MulFix(face->ascender - face->descender, scale));
        s.metrics.lineSkip = ceil26(FT_MulFix(face->height, scale));
    } else {
        s.metrics.ascent = ceil26(sm.ascender);
        s.metrics.descent = ceil26(sm.descender);
        s.metrics.height = ceil26(sm.height);
        s.metrics.lineSkip = ceil26(sm.height);
    }
    // The scale HarfBuzz's FreeType font takes from the face at this size.
    const auto scaleOf = [&](FT_Fixed v) {
        return static_cast<int>((static_cast<std::uint64_t>(v) * static_cast<std::uint64_t>(face->units_per_EM) + (1u << 15)) >> 16);
    };
    s.xScale = scaleOf(sm.x_scale);
    s.yScale = scaleOf(sm.y_scale);
    return s;
}

// SDL_ttf's glyph metrics: the bitmap box FreeType presets when it loads the glyph, or, when
// that is empty, the box of the glyph's metrics rounded outwards.
void measure(FT_Face face, std::uint32_t glyph, bool advanceFromLoad, GlyphMeasure& out) {
    out.hasBox = true;
    if (FT_Load_Glyph(face, glyph, kLoadFlags) != 0) return;
    const FT_GlyphSlot slot = face->glyph;
    int left = slot->bitmap_left, top = slot->bitmap_top;
    int width = static_cast<int>(slot->bitmap.width), rows = static_cast<int>(slot->bitmap.rows);
    if (left == 0 && top == 0 && rows == 0 && width == 0) {
        const FT_Glyph_Metrics& m = slot->metrics;
        const int minx = floor26(m.horiBearingX);
        const int maxx = ceil26(m.horiBearingX + m.width);
        const int maxy = floor26(m.horiBearingY);
        const int miny = maxy - ceil26(m.height);
        left = minx;
        top = maxy;
        rows = maxy - miny;
        width = maxx - minx;
    }
    // Glyphs of any size a screen shows fit 16 bits; one that would not cannot be measured.
    const auto fits = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    if (!fits(left, INT16_MIN, INT16_MAX) || !fits(top, INT16_MIN, INT16_MAX) || !fits(width, 0, UINT16_MAX) ||
        !fits(rows, 0, UINT16_MAX))
        return;
    out.box = GlyphBox{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                       static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(rows), true};
    if (advanceFromLoad && !out.hasAdvance) {
        out.hasAdvance = true;
        out.advance = hbAdvance(static_cast<long>(slot->advance.x) * 1024);
    }
}

int advance(FT_Face face, std::uint32_t glyph) {
    FT_Fixed v = 0;
    FT_Get_Advance(face, glyph, kLoadFlags, &v);
    return hbAdvance(v);
}

}  // namespace engine::glyphload
