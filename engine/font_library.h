#pragma once
// Fonts and text layout (SDL2_ttf). Texts are laid out at the device's pixels per content unit, so
// that what is measured is what is drawn; sizes come back in content units.
//
// Laying out measures only: the lines are broken from measured glyph runs exactly where SDL_ttf's
// wrapped renderer breaks them, and nothing is rasterised until the text is drawn. The runs come
// from a glyph cache of our own (engine/glyph_cache.h), which loads each glyph of a font size
// once, so a fitting loop that tries one size after another costs a shaping per size, neither
// pictures nor glyph loads.
//
// Font names are looked up first in the name table "fonts.tsv" of a search directory, then in the
// search directories as given, then with ".ttf" and ".otf" added ("Pacifico" finds
// "Pacifico.ttf"). An unknown or empty name falls back to the default
// font, with one warning per name on stderr. Laying out never fails: an empty text has zero width
// and the height of one line.

#include "engine/sdl_handles.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class GlyphCache;
class SizedFont;

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string font;       // file name, e.g. "Roboto-Regular.ttf"; empty: the default font
    double size = 14;       // content units
    double wrapWidth = 0;   // content units; 0: no wrapping (line breaks still apply)
    TextAlign align = TextAlign::Left;
};

// One line of a laid-out text: a byte range of the text, without the line break that ended it
// (a line broken at a space keeps the space, as the renderer draws it).
struct TextLine {
    std::size_t begin = 0;
    std::size_t length = 0;
    bool operator==(const TextLine&) const = default;
};

struct TextLayout {
    std::uint64_t serial = 0;  // unique per laid-out text and scale; the renderer's cache key
    double width = 0;          // content units: what the drawn picture will measure
    double height = 0;
    double lineHeight = 0;
    std::vector<TextLine> lines;  // empty when there is nothing to draw
};

class FontLibrary {
public:
    // `fallback` is the font used for the default and for names that are not found.
    FontLibrary(std::vector<std::filesystem::path> searchDirs, std::filesystem::path fallback);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    double pixelsPerUnit() const { return m_pixelsPerUnit; }
    // Changing the scale (another device or orientation) makes every text lay itself out again.
    void setPixelsPerUnit(double ppu);
    std::uint64_t generation() const { return m_generation; }

    // Measures; the same style and text at the same scale give the same layout (and serial).
    std::shared_ptr<const TextLayout> layout(const TextStyle& style, const std::string& text);
    // Whether that layout is kept from an earlier call.
    bool hasLayout(const TextStyle& style, const std::string& text);
    // The picture of a text: white glyphs on transparent, in device pixels; null when there is
    // nothing to draw. Its size is the layout's.
    SurfacePtr rasterize(const TextStyle& style, const std::string& text);
    // Forgets the measured layouts and shaped texts (not the open fonts nor their glyphs), so
    // that a benchmark measures afresh.
    void forgetLayouts();
    // Opens a font ahead of its first text, and measures on a thread of its own, at each of
    // `sizes` (content units, at the current scale), the glyphs of `characters` (UTF-8) and what
    // the font's substitutions make of them: texts made of those characters are then laid out at
    // those sizes without loading a glyph. In the browser, which has no thread for it, the font
    // is only opened, and its sizes are measured as texts use them.
    void prepare(const std::string& font, const std::vector<double>& sizes, std::string_view characters);
    // The same for the glyphs of one text, about to be laid out at one size after another:
    // measured meanwhile on that thread, at those of `sizes` where they are not known yet.
    void prepareText(const TextStyle& style, const std::string& text, const std::vector<double>& sizes);
    // Waits for what is being measured ahead and takes it in (for tests and benchmarks).
    void finishPreparing();
    // Glyphs loaded from the font files for measuring so far.
    std::uint64_t glyphLoads() const;
    // A font file appeared after its name was looked up (a browser page fetches fonts when first
    // asked for): names are looked up again and every text lays itself out again.
    void fontFilesChanged();
    // The file a font name resolves to (the fallback when not found).
    std::filesystem::path resolve(const std::string& name);
    const std::filesystem::path& fallbackFont() const { return m_fallback; }

    // The first of the usual default fonts that exists under `dirs`, else DejaVu Sans on the system.
    static std::filesystem::path findDefaultFont(const std::vector<std::filesystem::path>& dirs);

private:
    TTF_Font* font(const std::filesystem::path& file, int pixelSize);
    std::optional<std::filesystem::path> mapped(const std::string& name);
    TTF_Font* fontFor(const TextStyle& style);
    SizedFont* measuringFont(const TextStyle& style);
    int pixelSize(double size) const;
    std::vector<int> pixelSizes(const std::vector<double>& sizes) const;
    int wrapPixels(const TextStyle& style) const;

    std::vector<std::filesystem::path> m_dirs;
    std::filesystem::path m_fallback;
    double m_pixelsPerUnit = 1;
    std::uint64_t m_generation = 1;
    std::uint64_t m_nextSerial = 1;
    std::map<std::string, std::filesystem::path> m_resolved;
    std::map<std::string, std::filesystem::path> m_aliases;
    bool m_aliasesRead = false;
    std::set<std::string> m_warned;
    struct OpenFont {
        TTF_Font* font = nullptr;
        std::uint64_t lastUsed = 0;
    };
    // Every size of a font is a face of its own; a size-stepping gesture would open them all, so
    // only the most recently used ones stay open.
    std::map<std::pair<std::string, int>, OpenFont> m_fonts;
    std::uint64_t m_uses = 0;
    // Texts are measured from glyph measurements of our own; the fonts above only draw.
    std::unique_ptr<GlyphCache> m_glyphs;
    // The text-size gesture measures the same text at the same few sizes over and over.
    std::unordered_map<std::string, std::shared_ptr<const TextLayout>> m_layouts;
};

}  // namespace engine
