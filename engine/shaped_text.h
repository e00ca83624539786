#pragma once
// A text shaped at one font size, and what SDL_ttf's measurement answers about it or about any
// of its tails and parts.
//
// SDL_ttf's wrapped renderer measures each line by shaping the whole rest of the text again and
// walking its glyphs until they pass the wrap width. Here the rest is read off the one shaping of
// the whole text wherever HarfBuzz marks the cut as safe (the two sides shape the same apart as
// together), and is shaped on its own only where it is not. The walk over the glyphs is
// SDL_ttf's, from the glyph boxes and advances of the glyph cache.
//
// In a font whose positions scale (SizedFont::positionsScale) the text and those rests are shaped
// once in font units, whatever the size, and placed at this size glyph by glyph; otherwise they
// are shaped at this size.

#include "engine/glyph_cache.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A measured size in pixels; `ok` is false when a glyph could not be loaded (SDL_ttf fails then).
struct TextExtent {
    int width = 0;
    int height = 0;
    bool ok = false;
};

class ShapedText {
public:
    // `text` must outlive this; it is read as a C string, as SDL_ttf reads it.
    ShapedText(SizedFont& font, const std::string& text);

    // TTF_SizeUTF8 of the text.
    TextExtent extent();
    // TTF_SizeUTF8 of text.substr(begin, length).
    TextExtent extent(std::size_t begin, std::size_t length);
    // TTF_MeasureUTF8's count for the text from byte `begin` in `width` pixels: how many glyphs
    // fit, or every character of the rest when all its glyphs do; -1 when it cannot be measured.
    int fitting(std::size_t begin, int width);

    // Whether the text was shaped in font units and placed at this size.
    bool placed() const { return m_run != nullptr; }

private:
    // Glyphs to walk: shaped at this size, or in font units to be placed at it.
    struct Glyphs {
        std::span<const ShapedGlyph> sized;
        std::span<const UnitGlyph> units;
        std::size_t size() const { return units.empty() ? sized.size() : units.size(); }
    };
    struct Walk {
        int width = 0;
        int height = 0;
        int fitted = 0;  // glyphs within the measuring width
        bool ok = false;
    };
    Walk walk(const Glyphs& glyphs, int measureWidth);
    // The glyphs of bytes [begin, end) of the text, as shaping them on their own gives them.
    Glyphs glyphs(std::size_t begin, std::size_t end);
    Glyphs whole() const;

    SizedFont& m_font;
    const std::string& m_text;
    std::string_view m_shaped;     // the text up to its first NUL
    const UnitRun* m_run = nullptr;  // the text in font units, when it scales
    std::vector<ShapedGlyph> m_glyphs;  // the text at this size, when it does not
    std::vector<ShapedGlyph> m_apart;
};

}  // namespace engine
