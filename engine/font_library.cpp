/*
 * Turns font names into files, measures texts into cached layouts and draws them with SDL_ttf. A
 * layout request resolves the style to a file and whole pixel sizes and looks these up with the
 * text; on a miss the glyph cache shapes the text, breakLines cuts it into lines and the result is
 * kept. Drawing goes through a separate set of SDL_ttf fonts, so measured and drawn sizes match
 * only while both paths take their numbers from pixelSize and wrapPixels. A change of scale or of
 * font files drops the layouts and raises the generation.
 */
#include "engine/font_library.h"

#include "engine/glyph_cache.h"
#include "engine/glyph_warmer.h"
#include "engine/shaped_text.h"
#include "platform/utf8.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

FontLibrary::FontLibrary(std::vector<fs::path> searchDirs, fs::path fallback)
    : m_dirs(std::move(searchDirs)), m_fallback(std::move(fallback)), m_glyphs(std::make_unique<GlyphCache>()) {
    TTF_Init();  // reference-counted by SDL_ttf
}

namespace {
constexpr std::size_t kOpenFonts = 48;
}  // namespace

FontLibrary::~FontLibrary() {
    // Fonts have to be closed while SDL_ttf is still up, so this comes before TTF_Quit. The glyph
    // cache goes later, as a member, which is fine because it runs a FreeType library of its own.
    for (auto& [key, f] : m_fonts)
        if (f.font) TTF_CloseFont(f.font);
    TTF_Quit();
}

// Layouts are keyed by pixels but hold content units, so they cannot outlive a scale: size 10 at 2
// pixels per unit and size 20 at 1 are both 20 px, yet their heights in units differ. Open fonts
// and glyph measurements are keyed by pixel size alone and stay.
void FontLibrary::setPixelsPerUnit(double ppu) {
    if (ppu <= 0 || ppu == m_pixelsPerUnit) return;
    m_pixelsPerUnit = ppu;
    ++m_generation;
    m_layouts.clear();
}

fs::path FontLibrary::findDefaultFont(const std::vector<fs::path>& dirs) {
    std::error_code ec;
    // The name is the outer loop, so Roboto in the last directory still wins over DejaVu in the
    // first.
    for (const char* name : {"Roboto-Regular.ttf", "DejaVuSans.ttf"})
        for (const auto& d : dirs)
            if (fs::is_regular_file(d / name, ec)) return d / name;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// A search directory's "fonts.tsv" maps the names the app asks for to the files that ship under
// them, one "name<TAB>file" a line; the file must lie in that directory.
std::optional<fs::path> FontLibrary::mapped(const std::string& name) {
    // The tables are read once, on the first lookup of a name.
    if (!m_aliasesRead) {
        m_aliasesRead = true;
        for (const auto& d : m_dirs) {
            std::ifstream in(d / "fonts.tsv");
            std::string line;
            while (std::getline(in, line)) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                const auto tab = line.find('\t');
                if (tab == std::string::npos) continue;
                const std::string file = line.substr(tab + 1);
                if (file.empty() || file.find('/') != std::string::npos || file.find("..") != std::string::npos) continue;
                // emplace keeps an entry that is already there, so for a repeated name the earlier
                // directory, or the earlier line of one table, wins.
                m_aliases.emplace(line.substr(0, tab), d / file);
            }
        }
    }
    const auto it = m_aliases.find(name);
    std::error_code ec;
    // The file is checked at each lookup rather than when the table is read, so an entry may name
    // a file that only arrives later.
    if (it == m_aliases.end() || !fs::is_regular_file(it->second, ec)) return std::nullopt;
    return it->second;
}

void FontLibrary::fontFilesChanged() {
    // Misses are remembered as the fallback, so these entries must go before a newly arrived file
    // can be found. Clearing the warnings lets a name that is still missing be reported again.
    m_resolved.clear();
    m_warned.clear();
    m_layouts.clear();
    ++m_generation;
}

fs::path FontLibrary::resolve(const std::string& name) {
    if (name.empty()) return m_fallback;
    if (auto it = m_resolved.find(name); it != m_resolved.end()) return it->second;

    std::error_code ec;
    fs::path found = mapped(name).value_or(fs::path());
    const fs::path asGiven(name);
    if (found.empty() && asGiven.is_absolute() && fs::is_regular_file(asGiven, ec)) found = asGiven;
    // Directory order outranks the extension: "Pacifico.otf" in the first directory is taken
    // before a plain "Pacifico" in the second.
    for (const auto& d : m_dirs) {
        if (!found.empty()) break;
        for (const char* ext : {"", ".ttf", ".otf"}) {
            const fs::path candidate = d / (name + ext);
            if (fs::is_regular_file(candidate, ec)) {
                found = candidate;
                break;
            }
        }
    }
    if (found.empty()) {
        if (m_warned.insert(name).second)
            std::fprintf(stderr, "engine: font \"%s\" not found, using %s\n", name.c_str(),
                         m_fallback.filename().c_str());
        found = m_fallback;
    }
    // A miss is stored too, which spares the disk checks on every later use of the name.
    m_resolved[name] = found;
    return found;
}

// Hands out a font that this library owns. A later call may close it to make room, so use the
// pointer at once and do not keep it.
TTF_Font* FontLibrary::font(const fs::path& file, int pixelSize) {
    const auto key = std::make_pair(file.string(), pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        it->second.lastUsed = ++m_uses;
        return it->second.font;
    }
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f && file != m_fallback) {
        if (m_warned.insert(file.string()).second)
            std::fprintf(stderr, "engine: cannot open font %s: %s\n", file.c_str(), TTF_GetError());
        // The recursion ends after one step, since the fallback itself does not enter this branch.
        // The fallback font is stored under its own key, not under that of the failing file.
        return font(m_fallback, pixelSize);
    }
    if (!f && m_warned.insert(file.string()).second)
        std::fprintf(stderr, "engine: cannot open font %s: %s\n", file.c_str(), TTF_GetError());
    // Room is made before the new font goes in, so the newcomer cannot be the one evicted. A
    // fallback that failed to open is stored as null and takes a place like the others, hence the
    // check before closing.
    if (m_fonts.size() >= kOpenFonts) {
        auto oldest = m_fonts.begin();
        for (auto it = m_fonts.begin(); it != m_fonts.end(); ++it)
            if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
        if (oldest->second.font) TTF_CloseFont(oldest->second.font);
        m_fonts.erase(oldest);
    }
    m_fonts[key] = OpenFont{f, ++m_uses};
    return f;
}

int FontLibrary::pixelSize(double size) const {
    // SDL_ttf takes whole sizes here, so the size is rounded: 14 units at 1.5 pixels per unit give
    // 21 px. Tiny sizes are held at 1 px.
    return std::max(1, static_cast<int>(std::lround(size * m_pixelsPerUnit)));
}

TTF_Font* FontLibrary::fontFor(const TextStyle& style) { return font(resolve(style.font), pixelSize(style.size)); }

// The glyph cache's font for a style, with the renderer's fallback when the file is not a font.
SizedFont* FontLibrary::measuringFont(const TextStyle& style) {
    const fs::path file = resolve(style.font);
    const int px = pixelSize(style.size);
    if (SizedFont* f = m_glyphs->sized(file, px)) return f;
    if (m_warned.insert(file.string()).second)
        std::fprintf(stderr, "engine: cannot open font %s\n", file.c_str());
    return file != m_fallback ? m_glyphs->sized(m_fallback, px) : nullptr;
}

// In the order given: the order they are measured ahead in, which is the order they are needed in.
std::vector<int> FontLibrary::pixelSizes(const std::vector<double>& sizes) const {
    std::vector<int> px;
    // Different sizes can round to the same pixels and are then measured once: 14, 14.2 and 15 at
    // scale 1 give 14 and 15.
    for (const double s : sizes)
        if (const int p = pixelSize(s); std::find(px.begin(), px.end(), p) == px.end()) px.push_back(p);
    return px;
}

void FontLibrary::prepare(const std::string& font, const std::vector<double>& sizes, std::string_view characters) {
    fs::path file = resolve(font);
    // Where nothing is measured ahead (a browser has no thread for it), the glyphs are not worked
    // out either, which would take a phone's browser tens of milliseconds for nothing.
    if (!GlyphWarmer::available()) {
        if (!m_glyphs->open(file)) m_glyphs->open(m_fallback);
        return;
    }
    auto glyphs = m_glyphs->glyphsOfCharacters(file, characters);
    // The assignment inside the call matters: warmAhead below must get the file these glyph ids
    // came from, as ids mean nothing in another font.
    if (!glyphs) glyphs = m_glyphs->glyphsOfCharacters(file = m_fallback, characters);
    if (glyphs) m_glyphs->warmAhead(file, pixelSizes(sizes), *glyphs);
}

void FontLibrary::prepareText(const TextStyle& style, const std::string& text, const std::vector<double>& sizes) {
    if (!GlyphWarmer::available()) return;  // the text is shaped as it is laid out
    fs::path file = resolve(style.font);
    auto glyphs = m_glyphs->glyphsOfText(file, text);
    if (!glyphs) glyphs = m_glyphs->glyphsOfText(file = m_fallback, text);
    if (glyphs) m_glyphs->warmAhead(file, pixelSizes(sizes), *glyphs);
}

void FontLibrary::finishPreparing() { m_glyphs->finishWarming(); }

std::uint64_t FontLibrary::glyphLoads() const { return m_glyphs->glyphLoads(); }

void FontLibrary::forgetLayouts() {
    m_layouts.clear();
    m_glyphs->forgetShapings();
}

int FontLibrary::wrapPixels(const TextStyle& style) const {
    // Zero means "no wrapping" further on, so a positive width that rounds to 0 is raised to 1 px
    // instead of switching wrapping off.
    return style.wrapWidth > 0 ? static_cast<int>(std::max(1L, std::lround(style.wrapWidth * m_pixelsPerUnit))) : 0;
}

namespace {

constexpr std::size_t kCachedLayouts = 512;

bool isLineBreak(char32_t c) { return c == '\n' || c == '\r'; }
bool isDelimiter(char32_t c) { return c == ' ' || c == '\t' || isLineBreak(c); }
bool isByteOrderMark(char32_t c) { return c == 0xFEFF || c == 0xFFFE; }

// The line breaks of TTF_RenderUTF8_Blended_Wrapped: a line takes as many characters as the
// measurement lets fit (at least one), then goes back to just after its last space, tab or line
// break, unless it has reached the end of the text; a line break always ends a line. Without a
// wrap width only line breaks end lines.
std::vector<TextLine> breakLines(ShapedText& shaped, const std::string& text, int wrapPx) {
    std::vector<TextLine> lines;
    const std::size_t n = text.size();
    std::size_t pos = 0;
    do {
        TextLine line{pos, 0};
        // How many glyphs of the rest of the text fit, as the renderer asks it (0 when they
        // cannot be measured).
        int maxCount = wrapPx > 0 ? std::max(1, shaped.fitting(pos, wrapPx)) : 0;
        int charCount = 0;
        std::optional<std::size_t> afterDelimiter;
        std::optional<std::size_t> lineBreakAt;
        while (pos < n) {
            const std::size_t at = pos;
            const char32_t c = platform::utf8::next(text, pos);
            // A byte order mark stays in the line's byte range but does not use up one of the
            // fitting characters.
            if (isByteOrderMark(c)) continue;
            ++charCount;
            const bool delimiter = wrapPx > 0 ? isDelimiter(c) : isLineBreak(c);
            if (delimiter) {
                afterDelimiter = pos;
                if (isLineBreak(c)) {
                    lineBreakAt = at;
                    break;
                }
            }
            if (charCount == maxCount) {
                // Going back is skipped at the end of the text, where the whole rest has fitted.
                // With no delimiter on the line the word is cut right here.
                if (afterDelimiter && pos < n) pos = *afterDelimiter;
                break;
            }
        }
        line.length = (lineBreakAt ? *lineBreakAt : pos) - line.begin;
        lines.push_back(line);
    } while (pos < n);
    return lines;
}

// The text goes last, so whatever characters it contains cannot be mistaken for the fields before
// it. The file is the resolved one, which lets two names for the same file share layouts.
std::string layoutKey(const std::filesystem::path& file, int px, int wrapPx, TextAlign align, const std::string& text) {
    std::string key = file.string();
    key += '\x1f';
    key += std::to_string(px) + ':' + std::to_string(wrapPx) + ':' + std::to_string(static_cast<int>(align));
    key += '\x1f';
    key += text;
    return key;
}

}  // namespace

bool FontLibrary::hasLayout(const TextStyle& style, const std::string& text) {
    // Must build the key exactly as layout() does, or it would answer for a different entry.
    return m_layouts.count(layoutKey(resolve(style.font), pixelSize(style.size), wrapPixels(style), style.align, text)) > 0;
}

std::shared_ptr<const TextLayout> FontLibrary::layout(const TextStyle& style, const std::string& text) {
    const int px = pixelSize(style.size);
    const int wrapPx = wrapPixels(style);
    const std::string key = layoutKey(resolve(style.font), px, wrapPx, style.align, text);
    if (auto it = m_layouts.find(key); it != m_layouts.end()) return it->second;

    auto out = std::make_shared<TextLayout>();
    out->serial = m_nextSerial++;
    // Done before any shaping, since the glyph cache hands out references to its kept runs and
    // this may clear them all.
    m_glyphs->trimShapings();
    // Without a measurable font the layout keeps zero sizes and no lines, and is cached like any
    // other.
    if (SizedFont* f = measuringFont(style)) {
        const int lineSkip = f->metrics().lineSkip;
        out->lineHeight = lineSkip / m_pixelsPerUnit;
        out->height = out->lineHeight;
        ShapedText shaped(*f, text);
        const TextExtent whole = shaped.extent();
        int w = whole.width;
        const int h = whole.height;
        // The renderer draws nothing for a text without width.
        if (!text.empty() && whole.ok && w > 0) {
            out->lines = breakLines(shaped, text, wrapPx);
            const int count = static_cast<int>(out->lines.size());
            if (wrapPx > 0) {
                // One line that was never cut stays as wide as it is, when aligned left.
                w = count <= 1 && style.align == TextAlign::Left ? std::min(wrapPx, w) : wrapPx;
            } else if (count > 1) {
                w = 1;
                for (const TextLine& line : out->lines) {
                    const TextExtent part = shaped.extent(line.begin, line.length);
                    if (part.ok) w = std::max(w, part.width);
                }
            }
            out->width = w / m_pixelsPerUnit;
            // The first line may be taller than the line skip, the others add one skip each: a
            // height of 20 px, a skip of 18 and three lines make 56 px, or 28 units at 2 pixels
            // per unit.
            out->height = (std::max(h, lineSkip) + lineSkip * (count - 1)) / m_pixelsPerUnit;
        }
    }
    // A full cache is emptied whole. Layouts already handed out live on through their shared
    // pointers, but a text laid out again gets a new serial.
    if (m_layouts.size() >= kCachedLayouts) m_layouts.clear();
    m_layouts.emplace(key, out);
    return out;
}

SurfacePtr FontLibrary::rasterize(const TextStyle& style, const std::string& text) {
    TTF_Font* f = fontFor(style);
    if (!f || text.empty()) return {};
    // The alignment is a setting of the font object, which styles of the same file and size share,
    // so it is set before every drawing.
    TTF_SetFontWrappedAlign(f, style.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_LEFT);
    return adoptSurface(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                       static_cast<Uint32>(wrapPixels(style))));
}

}  // namespace engine
