#pragma once
// The glyph measurements texts are laid out from, taken once per font and pixel size.
//
// SDL_ttf measures a text by shaping it with HarfBuzz over FreeType and loading (hinting) every
// glyph again, each time it is asked. This cache opens each font file once, as one FreeType face
// shared by all its sizes, and keeps per pixel size what that measurement reads: the hinted
// advance HarfBuzz positions a glyph with, the box of the glyph's bitmap, and the font's ascent,
// height and line skip. It computes them with the same FreeType calls, load flags and rounding
// as SDL_ttf and HarfBuzz's FreeType functions, so a text shaped here is positioned exactly as
// the renderer will draw it. A glyph is loaded from FreeType the first time a text at that size
// needs it, or ahead of time (`warm`, `warmAhead`); after that, measuring at that size never
// goes back to it.
//
// Main thread only, like the font library that owns it; what is measured ahead is measured on a
// thread of its own (engine/glyph_warmer.h) and taken in here.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_SizeRec_;
struct hb_font_t;
struct hb_buffer_t;

namespace engine {

// The box of a glyph's bitmap in pixels, as SDL_ttf keeps it to measure: `left` from the pen,
// `top` above the baseline.
struct GlyphBox {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::uint16_t width = 0;
    std::uint16_t rows = 0;
    bool loaded = false;  // false: FreeType could not load the glyph, and a measurement fails
};

// What is known of a glyph at a size.
struct GlyphMeasure {
    GlyphBox box;
    bool hasBox = false;
    bool hasAdvance = false;
    std::int32_t advance = 0;  // 26.6 pixels, as HarfBuzz's FreeType functions give it
};

// A size's glyphs, kept in order of their index: a few hundred of them to a size, a few hundred
// sizes kept.
class GlyphTable {
public:
    // The glyph's entry, made when missing; good until the next glyph is added.
    GlyphMeasure& at(std::uint32_t glyph);
    const GlyphMeasure* find(std::uint32_t glyph) const;
    std::size_t size() const { return m_entries.size(); }

private:
    std::vector<std::pair<std::uint32_t, GlyphMeasure>> m_entries;
};

// Font-wide metrics in whole pixels, rounded as SDL_ttf rounds them.
struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int height = 0;
    int lineSkip = 0;
};

// A size's metrics and the scale HarfBuzz shapes it at.
struct SizeSetup {
    FontMetrics metrics;
    int xScale = 0;
    int yScale = 0;
};

// One shaped glyph: positions in 26.6 pixels; `cluster` is the byte offset of its text.
struct ShapedGlyph {
    std::uint32_t index = 0;
    std::uint32_t cluster = 0;
    int xAdvance = 0;
    int yAdvance = 0;
    int xOffset = 0;
    int yOffset = 0;
    bool unsafeToBreak = false;  // cutting the text where this glyph's cluster starts changes the shaping
};

// A glyph shaped in the font's own units, to be placed at any size: which glyph, and what the
// font's positioning added to its advance and offsets, in font units.
struct UnitGlyph {
    std::uint32_t index = 0;
    std::uint32_t cluster = 0;
    std::int16_t xAdvance = 0;
    std::int16_t yAdvance = 0;
    std::int16_t xOffset = 0;
    std::int16_t yOffset = 0;
    bool unsafeToBreak = false;
};

// A text shaped once in font units (engine/unit_shaping.h). `scales` is false when its positions
// do not follow from that at other sizes; such a text is shaped at each size instead.
struct UnitRun {
    std::vector<UnitGlyph> glyphs;
    bool scales = false;
};

class GlyphCache;
class GlyphWarmer;
struct CachedFace;

// A font at one pixel size.
class SizedFont {
public:
    // Sets the face to the size to read its metrics, unless they were read ahead (`setup`).
    SizedFont(GlyphCache& cache, CachedFace& face, int pixelSize, const SizeSetup* setup = nullptr);
    ~SizedFont();
    SizedFont(const SizedFont&) = delete;
    SizedFont& operator=(const SizedFont&) = delete;

    int pixelSize() const { return m_pixelSize; }
    const FontMetrics& metrics() const { return m_setup.metrics; }
    // False when FreeType cannot set the face to this size.
    bool usable() const { return m_usable; }

    // Shapes `text` as the renderer shapes it: left to right, up to its first NUL byte.
    void shape(std::string_view text, std::vector<ShapedGlyph>& out);
    GlyphBox box(std::uint32_t glyph);

    // Whether texts in this font are shaped once in font units and placed at each size: the
    // placed glyphs are the ones shaping at this size gives (engine/unit_shaping.h).
    bool positionsScale() const;
    // The text shaped in font units (kept for the texts last laid out, whatever their size).
    const UnitRun& unitRun(std::string_view text);
    ShapedGlyph place(const UnitGlyph& glyph);

    // Called by HarfBuzz while shaping.
    int advance(std::uint32_t glyph);
    int kerning(std::uint32_t left, std::uint32_t right);
    bool extents(std::uint32_t glyph, int& xBearing, int& yBearing, int& width, int& height);
    bool contourPoint(std::uint32_t glyph, unsigned point, int& x, int& y);
    void fontExtents(int& ascender, int& descender, int& lineGap);

private:
    friend class GlyphCache;
    // Makes this size the face's current one, creating FreeType's size object again if it was let go.
    bool activate();
    void releaseSize();

    GlyphCache& m_cache;
    CachedFace& m_face;
    int m_pixelSize;
    bool m_usable = false;
    SizeSetup m_setup;
    FT_SizeRec_* m_size = nullptr;
    hb_font_t* m_hb = nullptr;
    GlyphTable m_glyphs;
    std::unordered_map<std::uint64_t, int> m_kerning;
    std::int64_t m_xMult = 0;  // HarfBuzz's scaling of font units at this size
    std::int64_t m_yMult = 0;
    std::uint64_t m_lastUsed = 0;
    std::uint64_t m_sizeLastUsed = 0;
};

class GlyphCache {
public:
    GlyphCache();
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The font in `file` at `pixelSize`; null when FreeType cannot open it as a font at that size.
    // The pointer stays good until the next call (which may drop sizes not used for long).
    SizedFont* sized(const std::filesystem::path& file, int pixelSize);

    // The glyphs `characters` (UTF-8) map to in the font, and what its substitutions can make of
    // them; the glyphs `text` is shaped into. Nothing when the file cannot be opened as a font.
    std::optional<std::vector<std::uint32_t>> glyphsOfCharacters(const std::filesystem::path& file,
                                                                 std::string_view characters);
    std::optional<std::vector<std::uint32_t>> glyphsOfText(const std::filesystem::path& file, std::string_view text);
    // Opens the font in `file` ahead of its first text; false when it cannot be opened as one.
    bool open(const std::filesystem::path& file) { return face(file) != nullptr; }
    // Measures `glyphs` of an open font on the warmer's thread at those of `pixelSizes` where one
    // of them is not known yet, to be taken in as it is done (nothing is measured ahead in the
    // browser). The sizes then join the cache without FreeType being asked here.
    void warmAhead(const std::filesystem::path& file, const std::vector<int>& pixelSizes,
                   const std::vector<std::uint32_t>& glyphs);
    // Waits for what is being measured ahead and takes it in (for tests and benchmarks).
    void finishWarming();

    // How many glyphs FreeType has loaded on this thread for measurements so far.
    std::uint64_t glyphLoads() const { return m_glyphLoads; }
    // Forgets the texts shaped in font units (not the glyphs), so that a benchmark shapes afresh;
    // `trimShapings` does when many are kept. Neither while a text laid out holds one.
    void forgetShapings();
    void trimShapings();

private:
    friend class SizedFont;
    CachedFace* face(const std::filesystem::path& file);
    const UnitRun& unitRun(CachedFace& face, std::string_view text);
    void takeWarmed();
    void trimLiveSizes();
    void trimKeptSizes();

    std::map<std::string, std::unique_ptr<CachedFace>> m_faces;
    FT_LibraryRec_* m_library = nullptr;
    hb_buffer_t* m_buffer = nullptr;
    std::unique_ptr<GlyphWarmer> m_warmer;
    std::uint64_t m_uses = 0;
    std::uint64_t m_glyphLoads = 0;
    std::size_t m_liveSizes = 0;
    std::size_t m_unitRuns = 0;
};

}  // namespace engine
