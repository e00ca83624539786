#pragma once
// Fonts and text layout (SDL2_ttf). Texts are laid out at the device's pixels per content unit, so
// that what is measured is what is drawn; sizes come back in content units.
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
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string font;       // file name, e.g. "Roboto-Regular.ttf"; empty: the default font
    double size = 14;       // content units
    double wrapWidth = 0;   // content units; 0: no wrapping (line breaks still apply)
    TextAlign align = TextAlign::Left;
};

struct TextLayout {
    std::uint64_t serial = 0;  // unique per layout; the renderer's cache key
    SurfacePtr surface;        // white glyphs on transparent, device pixels; null when empty
    double width = 0;          // content units
    double height = 0;
    double lineHeight = 0;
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

    std::shared_ptr<const TextLayout> layout(const TextStyle& style, const std::string& text);
    // The file a font name resolves to (the fallback when not found).
    std::filesystem::path resolve(const std::string& name);
    const std::filesystem::path& fallbackFont() const { return m_fallback; }

    // The first of the usual default fonts that exists under `dirs`, else DejaVu Sans on the system.
    static std::filesystem::path findDefaultFont(const std::vector<std::filesystem::path>& dirs);

private:
    TTF_Font* font(const std::filesystem::path& file, int pixelSize);
    std::optional<std::filesystem::path> mapped(const std::string& name);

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
};

}  // namespace engine
