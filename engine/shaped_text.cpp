#include "engine/shaped_text.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

int floor26(int x) { return (x & -64) / 64; }

// SDL's count of UTF-8 characters: every byte that does not continue a sequence.
int characters(std::string_view s) {
    int n = 0;
    for (const char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string_view untilNul(const char* s) { return std::string_view(s, std::strlen(s)); }

// The glyphs of the shaped bytes [begin, end) when cutting there leaves them as they are: the
// cuts fall at the start of clusters HarfBuzz has not marked unsafe to break, or at either end.
template <class Glyph>
bool slice(std::span<const Glyph> all, std::size_t length, std::size_t begin, std::size_t end,
           std::span<const Glyph>& out) {
    const auto at = [&](std::size_t byte) {
        return static_cast<std::size_t>(
            std::lower_bound(all.begin(), all.end(), byte,
                             [](const Glyph& g, std::size_t b) { return g.cluster < b; }) -
            all.begin());
    };
    const auto safe = [&](std::size_t byte, std::size_t glyph) {
        if (byte == 0 || byte == length) return true;
        return glyph < all.size() && all[glyph].cluster == byte && !all[glyph].unsafeToBreak;
    };
    const std::size_t first = begin == 0 ? 0 : at(begin);
    const std::size_t last = end == length ? all.size() : at(end);
    if (!safe(begin, first) || !safe(end, last) || first > last) return false;
    out = all.subspan(first, last - first);
    return true;
}

}  // namespace

ShapedText::ShapedText(SizedFont& font, const std::string& text)
    : m_font(font), m_text(text), m_shaped(untilNul(text.c_str())) {
    if (m_font.positionsScale()) {
        const UnitRun& run = m_font.unitRun(m_shaped);
        if (run.scales) m_run = &run;
    }
    if (!m_run) m_font.shape(m_shaped, m_glyphs);
}

ShapedText::Glyphs ShapedText::whole() const {
    return m_run ? Glyphs{{}, m_run->glyphs} : Glyphs{m_glyphs, {}};
}

ShapedText::Glyphs ShapedText::glyphs(std::size_t begin, std::size_t end) {
    if (begin <= end && end <= m_shaped.size()) {
        if (m_run) {
            std::span<const UnitGlyph> part;
            if (slice<UnitGlyph>(m_run->glyphs, m_shaped.size(), begin, end, part)) return {{}, part};
        } else {
            std::span<const ShapedGlyph> part;
            if (slice<ShapedGlyph>(m_glyphs, m_shaped.size(), begin, end, part)) return {part, {}};
        }
    }
    // Shaped on its own, as the renderer shapes it.
    const std::size_t from = std::min(begin, m_text.size());
    const std::string_view apart = std::string_view(m_text).substr(from, end - std::min(end, from));
    if (m_run) {
        const UnitRun& run = m_font.unitRun(apart);
        if (run.scales) return {{}, run.glyphs};
    }
    m_font.shape(apart, m_apart);
    return {m_apart, {}};
}

// TTF_Size_Internal as SDL_ttf runs it with HarfBuzz: each glyph's bitmap box placed at its pen
// position, the box of them all, and in measuring mode the glyphs whose running width stays
// within `measureWidth` until one reaches it.
ShapedText::Walk ShapedText::walk(const Glyphs& glyphs, int measureWidth) {
    const FontMetrics& m = m_font.metrics();
    int x = 0, y = 0;
    int minx = 0, maxx = 0, miny = 0, maxy = m.height;
    const int prevAdvance = 0;
    Walk out;
    const std::size_t n = glyphs.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ShapedGlyph g = glyphs.units.empty() ? glyphs.sized[i] : m_font.place(glyphs.units[i]);
        const GlyphBox box = m_font.box(g.index);
        if (!box.loaded) return Walk{};
        int posX = x + g.xOffset;
        int posY = y + (m.ascent << 6) - g.yOffset;
        x += g.xAdvance;
        y += g.yAdvance;
        posX = floor26(posX) + box.left;
        posY = floor26(posY) - box.top;
        minx = std::min(minx, posX);
        maxx = std::max(maxx, posX + box.width);
        miny = std::min(miny, posY);
        maxy = std::max(maxy, posY + box.rows);
        if (measureWidth) {
            const int cw = std::max(maxx, floor26(x + prevAdvance)) - minx;
            if (cw <= measureWidth) ++out.fitted;
            if (cw >= measureWidth) break;
        }
    }
    maxx = std::max(maxx, floor26(x + prevAdvance));
    out.width = maxx - minx;
    out.height = maxy - miny;
    out.ok = true;
    return out;
}

TextExtent ShapedText::extent() {
    const Walk w = walk(whole(), 0);
    return {w.width, w.height, w.ok};
}

TextExtent ShapedText::extent(std::size_t begin, std::size_t length) {
    // The part as SDL_ttf reads it: a C string, so it ends at a NUL byte.
    const std::string_view rest = begin < m_text.size() ? std::string_view(m_text).substr(begin) : std::string_view();
    const std::size_t nul = rest.substr(0, length).find('\0');
    const std::size_t end = begin + (nul == std::string_view::npos ? std::min(length, rest.size()) : nul);
    const Walk w = walk(glyphs(begin, end), 0);
    return {w.width, w.height, w.ok};
}

int ShapedText::fitting(std::size_t begin, int width) {
    const std::string_view rest = untilNul(m_text.c_str() + std::min(begin, m_text.size()));
    const Glyphs run = glyphs(begin, begin + rest.size());
    const Walk w = walk(run, width);
    if (!w.ok) return -1;
    // SDL_ttf counts glyphs, and reports the whole rest in characters when every glyph fits.
    return w.fitted == static_cast<int>(run.size()) ? characters(rest) : w.fitted;
}

}  // namespace engine
