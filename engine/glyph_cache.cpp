#include "engine/glyph_cache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_ADVANCES_H
#include <hb-ft.h>
#include <hb-aat.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// SDL_ttf loads glyphs, and has HarfBuzz's FreeType functions load them, with these flags: hinted
// for the normal target.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// FreeType size objects hold the hinting programs' state (a few kilobytes each); only the most
// recently used stay, the measurements taken at a size stay with it when its object goes.
constexpr std::size_t kLiveSizes = 24;
// Sizes whose measurements are kept, over all fonts: the text-size gesture visits every size
// between the smallest and the largest a quote takes, in a quote font and its author's.
constexpr std::size_t kKeptSizes = 512;
// Font files kept open (the app ships about twenty).
constexpr std::size_t kOpenFaces = 32;

// SDL_ttf's rounding of 26.6 values to whole pixels.
int floor26(long x) { return static_cast<int>((x & -64) / 64); }
int ceil26(long x) { return floor26(x + 63); }

}  // namespace

struct CachedFace {
    std::string file;
    FT_Face ft = nullptr;
    // HarfBuzz's FreeType font over `ft`: maps characters to glyphs for every size; what depends
    // on the size each size's own font answers.
    hb_font_t* hb = nullptr;
    // The same at the font's own units with a marker advance, when its positions scale.
    hb_font_t* unit = nullptr;
    bool positionsScale = false;
    std::unordered_map<std::string, UnitRun> runs;
    SizedFont* current = nullptr;  // whose FreeType size the face is set to
    std::map<int, std::unique_ptr<SizedFont>> sizes;
    std::uint64_t lastUsed = 0;

    ~CachedFace() {
        sizes.clear();
        if (unit) hb_font_destroy(unit);
        if (hb) hb_font_destroy(hb);
        if (ft) FT_Done_Face(ft);
    }
};

namespace {

SizedFont& sizeOf(void* data) { return *static_cast<SizedFont*>(data); }

void hAdvances(hb_font_t*, void* data, unsigned count, const hb_codepoint_t* glyph, unsigned glyphStride,
               hb_position_t* advance, unsigned advanceStride, void*) {
    SizedFont& s = sizeOf(data);
    for (unsigned i = 0; i < count; ++i) {
        *advance = s.advance(*glyph);
        glyph = reinterpret_cast<const hb_codepoint_t*>(reinterpret_cast<const char*>(glyph) + glyphStride);
        advance = reinterpret_cast<hb_position_t*>(reinterpret_cast<char*>(advance) + advanceStride);
    }
}

hb_position_t hAdvance(hb_font_t*, void* data, hb_codepoint_t glyph, void*) { return sizeOf(data).advance(glyph); }

hb_position_t hKerning(hb_font_t*, void* data, hb_codepoint_t left, hb_codepoint_t right, void*) {
    return sizeOf(data).kerning(left, right);
}

hb_bool_t glyphExtents(hb_font_t*, void* data, hb_codepoint_t glyph, hb_glyph_extents_t* e, void*) {
    return sizeOf(data).extents(glyph, e->x_bearing, e->y_bearing, e->width, e->height);
}

hb_bool_t contourPoint(hb_font_t*, void* data, hb_codepoint_t glyph, unsigned point, hb_position_t* x,
                       hb_position_t* y, void*) {
    return sizeOf(data).contourPoint(glyph, point, *x, *y);
}

hb_bool_t fontHExtents(hb_font_t*, void* data, hb_font_extents_t* m, void*) {
    sizeOf(data).fontExtents(m->ascender, m->descender, m->line_gap);
    return true;
}

// What a size answers itself; the rest (characters to glyphs, glyph names) it asks its face.
hb_font_funcs_t* sizeFuncs() {
    static hb_font_funcs_t* funcs = [] {
        hb_font_funcs_t* f = hb_font_funcs_create();
        hb_font_funcs_set_glyph_h_advances_func(f, hAdvances, nullptr, nullptr);
        hb_font_funcs_set_glyph_h_advance_func(f, hAdvance, nullptr, nullptr);
        hb_font_funcs_set_glyph_h_kerning_func(f, hKerning, nullptr, nullptr);
        hb_font_funcs_set_glyph_extents_func(f, glyphExtents, nullptr, nullptr);
        hb_font_funcs_set_glyph_contour_point_func(f, contourPoint, nullptr, nullptr);
        hb_font_funcs_set_font_h_extents_func(f, fontHExtents, nullptr, nullptr);
        hb_font_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

// In font units every glyph advances by this marker, far from any adjustment a font can make (16
// bits): what shaping added to it is the font's adjustment, and a glyph whose advance was set
// rather than adjusted (a zero-width mark, a hidden character, a fallback space) stands out.
constexpr hb_position_t kUnitAdvance = 1 << 20;

void unitAdvances(hb_font_t*, void*, unsigned count, const hb_codepoint_t*, unsigned, hb_position_t* advance,
                  unsigned advanceStride, void*) {
    for (unsigned i = 0; i < count; ++i) {
        *advance = kUnitAdvance;
        advance = reinterpret_cast<hb_position_t*>(reinterpret_cast<char*>(advance) + advanceStride);
    }
}
hb_position_t unitAdvance(hb_font_t*, void*, hb_codepoint_t, void*) { return kUnitAdvance; }
// Only fonts without a kerning table are shaped in units, and FreeType kerns nothing without one.
hb_position_t unitKerning(hb_font_t*, void*, hb_codepoint_t, hb_codepoint_t, void*) { return 0; }
hb_bool_t unitExtents(hb_font_t*, void*, hb_codepoint_t, hb_glyph_extents_t*, void*) { return false; }

hb_font_funcs_t* unitFuncs() {
    static hb_font_funcs_t* funcs = [] {
        hb_font_funcs_t* f = hb_font_funcs_create();
        hb_font_funcs_set_glyph_h_advances_func(f, unitAdvances, nullptr, nullptr);
        hb_font_funcs_set_glyph_h_advance_func(f, unitAdvance, nullptr, nullptr);
        hb_font_funcs_set_glyph_h_kerning_func(f, unitKerning, nullptr, nullptr);
        hb_font_funcs_set_glyph_extents_func(f, unitExtents, nullptr, nullptr);
        hb_font_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

std::uint16_t be16(const char* p) {
    return static_cast<std::uint16_t>((static_cast<unsigned char>(p[0]) << 8) | static_cast<unsigned char>(p[1]));
}

// Whether the font's positioning table adjusts a glyph once at most: one lookup of single or
// pair adjustments and no contextual lookups that could apply more. (Attachment lookups move
// glyphs by their advances; a text they touch is caught by the marker advance.)
bool oneAdjustmentAtMost(hb_face_t* face) {
    hb_blob_t* blob = hb_face_reference_table(face, HB_TAG('G', 'P', 'O', 'S'));
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    bool ok = true;
    int adjusting = 0;
    const auto inside = [&](std::size_t at, std::size_t size) { return at + size <= length; };
    if (length >= 10) {
        const std::size_t list = be16(data + 8);
        const std::size_t count = inside(list, 2) ? be16(data + list) : 0;
        ok = inside(list, 2 + 2 * count);
        for (std::size_t i = 0; ok && i < count; ++i) {
            const std::size_t lookup = list + be16(data + list + 2 + 2 * i);
            if (!inside(lookup, 6)) {
                ok = false;
                break;
            }
            unsigned type = be16(data + lookup);
            if (type == 9 && inside(lookup, 8) && be16(data + lookup + 4) > 0) {
                const std::size_t ext = lookup + be16(data + lookup + 6);
                type = inside(ext, 4) ? be16(data + ext + 2) : 0;
            }
            if (type == 1 || type == 2) ++adjusting;
            else if (type == 7 || type == 8 || type == 0 || type > 9) ok = false;
        }
    }
    hb_blob_destroy(blob);
    return ok && adjusting <= 1;
}

bool positionsScale(hb_face_t* face) {
    hb_blob_t* kern = hb_face_reference_table(face, HB_TAG('k', 'e', 'r', 'n'));
    const bool hasKern = hb_blob_get_length(kern) > 0;
    hb_blob_destroy(kern);
    return !hasKern && !hb_aat_layout_has_positioning(face) && !hb_aat_layout_has_tracking(face) &&
           oneAdjustmentAtMost(face);
}

// The charmap SDL_ttf chooses when it opens a font: full Unicode first, then the other Unicode
// and symbol maps; otherwise FreeType's own choice stays.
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

}  // namespace

// --- SizedFont ---

SizedFont::SizedFont(GlyphCache& cache, CachedFace& face, int pixelSize)
    : m_cache(cache), m_face(face), m_pixelSize(pixelSize) {
    if (!activate()) return;
    FT_Face ft = m_face.ft;
    if (FT_IS_SCALABLE(ft)) {
        const FT_Fixed scale = ft->size->metrics.y_scale;
        m_metrics.ascent = ceil26(FT_MulFix(ft->ascender, scale));
        m_metrics.descent = ceil26(FT_MulFix(ft->descender, scale));
        m_metrics.height = ceil26(FT_MulFix(ft->ascender - ft->descender, scale));
        m_metrics.lineSkip = ceil26(FT_MulFix(ft->height, scale));
    } else {
        m_metrics.ascent = ceil26(ft->size->metrics.ascender);
        m_metrics.descent = ceil26(ft->size->metrics.descender);
        m_metrics.height = ceil26(ft->size->metrics.height);
        m_metrics.lineSkip = ceil26(ft->size->metrics.height);
    }
    // The scale HarfBuzz's FreeType font takes from the face at this size (no ppem: it works
    // without hinting-dependent device adjustments).
    const auto& sm = ft->size->metrics;
    const auto scaleOf = [&](FT_Fixed s) {
        return static_cast<int>((static_cast<std::uint64_t>(s) * static_cast<std::uint64_t>(ft->units_per_EM) + (1u << 15)) >> 16);
    };
    m_hb = hb_font_create_sub_font(m_face.hb);
    hb_font_set_funcs(m_hb, sizeFuncs(), this, nullptr);
    const int xScale = scaleOf(sm.x_scale), yScale = scaleOf(sm.y_scale);
    hb_font_set_scale(m_hb, xScale, yScale);
    hb_font_set_ppem(m_hb, 0, 0);
    // HarfBuzz's own multipliers for font units at this scale, float division and all.
    const float upem = static_cast<float>(hb_face_get_upem(hb_font_get_face(m_hb)));
    m_xMult = static_cast<std::int64_t>(static_cast<float>(static_cast<std::int64_t>(xScale) << 16) / upem);
    m_yMult = static_cast<std::int64_t>(static_cast<float>(static_cast<std::int64_t>(yScale) << 16) / upem);
    m_usable = true;
}

SizedFont::~SizedFont() {
    if (m_hb) hb_font_destroy(m_hb);
    releaseSize();
}

void SizedFont::releaseSize() {
    if (!m_size) return;
    if (m_face.current == this) m_face.current = nullptr;
    FT_Done_Size(m_size);
    m_size = nullptr;
    --m_cache.m_liveSizes;
}

bool SizedFont::activate() {
    m_sizeLastUsed = ++m_cache.m_uses;
    if (m_size) {
        if (m_face.current != this && FT_Activate_Size(m_size) != 0) return false;
        m_face.current = this;
        return true;
    }
    FT_Face ft = m_face.ft;
    if (FT_New_Size(ft, &m_size) != 0) {
        m_size = nullptr;
        return false;
    }
    ++m_cache.m_liveSizes;
    m_face.current = this;
    FT_Error error = FT_Activate_Size(m_size);
    if (!error) {
        if (FT_IS_SCALABLE(ft)) {
            error = FT_Set_Char_Size(ft, 0, static_cast<FT_F26Dot6>(m_pixelSize) * 64, 0, 0);
        } else if (ft->num_fixed_sizes > 0) {
            // Without outlines the "size" picks one of the strikes, as SDL_ttf does.
            error = FT_Select_Size(ft, std::clamp(m_pixelSize, 0, ft->num_fixed_sizes - 1));
        } else {
            error = 1;
        }
    }
    if (error) {
        releaseSize();
        return false;
    }
    m_cache.trimLiveSizes();
    return true;
}

void SizedFont::shape(std::string_view text, std::vector<ShapedGlyph>& out) {
    out.clear();
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    hb_buffer_t* b = m_cache.m_buffer;
    hb_buffer_reset(b);
    hb_buffer_set_direction(b, HB_DIRECTION_LTR);
    hb_buffer_set_script(b, HB_SCRIPT_UNKNOWN);
    hb_buffer_add_utf8(b, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_shape(m_hb, b, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(b, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(b, &count);
    out.resize(count);
    for (unsigned i = 0; i < count; ++i) {
        const auto flags = hb_glyph_info_get_glyph_flags(&info[i]);
        out[i] = ShapedGlyph{info[i].codepoint,
                             info[i].cluster,
                             pos[i].x_advance,
                             pos[i].y_advance,
                             pos[i].x_offset,
                             pos[i].y_offset,
                             (flags & HB_GLYPH_FLAG_UNSAFE_TO_BREAK) != 0};
    }
}

bool SizedFont::positionsScale() const { return m_face.positionsScale; }

const UnitRun& SizedFont::unitRun(std::string_view text) { return m_cache.unitRun(m_face, text); }

namespace {
// HarfBuzz's scaling of one adjustment in font units.
hb_position_t emMult(std::int16_t v, std::int64_t mult) { return static_cast<hb_position_t>((v * mult + 32768) >> 16); }
}  // namespace

ShapedGlyph SizedFont::place(const UnitGlyph& g) {
    return ShapedGlyph{g.index,
                       g.cluster,
                       advance(g.index) + emMult(g.xAdvance, m_xMult),
                       emMult(g.yAdvance, m_yMult),
                       emMult(g.xOffset, m_xMult),
                       emMult(g.yOffset, m_yMult),
                       g.unsafeToBreak};
}

// SDL_ttf's glyph metrics: the bitmap box FreeType presets when it loads the glyph, or, when
// that is empty, the box of the glyph's metrics rounded outwards.
const GlyphBox& SizedFont::box(std::uint32_t glyph) {
    Glyph& g = entry(glyph);
    if (g.hasBox) return g.box;
    g.hasBox = true;
    if (!activate() || FT_Load_Glyph(m_face.ft, glyph, kLoadFlags) != 0) return g.box;
    ++m_cache.m_glyphLoads;
    const FT_GlyphSlot slot = m_face.ft->glyph;
    GlyphBox b;
    b.left = slot->bitmap_left;
    b.top = slot->bitmap_top;
    b.rows = static_cast<int>(slot->bitmap.rows);
    b.width = static_cast<int>(slot->bitmap.width);
    if (b.left == 0 && b.top == 0 && b.rows == 0 && b.width == 0) {
        const FT_Glyph_Metrics& m = slot->metrics;
        const int minx = floor26(m.horiBearingX);
        const int maxx = ceil26(m.horiBearingX + m.width);
        const int maxy = floor26(m.horiBearingY);
        const int miny = maxy - ceil26(m.height);
        b.left = minx;
        b.top = maxy;
        b.rows = maxy - miny;
        b.width = maxx - minx;
    }
    b.loaded = true;
    g.box = b;
    return g.box;
}

// HarfBuzz's FreeType advance: FreeType's hinted advance, from 16.16 to 26.6 with its rounding.
int SizedFont::advance(std::uint32_t glyph) {
    Glyph& g = entry(glyph);
    if (g.hasAdvance) return g.advance;
    g.hasAdvance = true;
    FT_Fixed v = 0;
    if (activate()) {
        FT_Get_Advance(m_face.ft, glyph, kLoadFlags, &v);
        ++m_cache.m_glyphLoads;
    }
    const float xMult = 1.f;
    g.advance = static_cast<int>(static_cast<float>(v) * xMult + (1 << 9)) >> 10;
    return g.advance;
}

int SizedFont::kerning(std::uint32_t left, std::uint32_t right) {
    const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
    if (auto it = m_kerning.find(key); it != m_kerning.end()) return it->second;
    FT_Vector k{0, 0};
    // No ppem is set, so HarfBuzz's FreeType font asks for the unfitted kerning.
    const int value = activate() && FT_Get_Kerning(m_face.ft, left, right, FT_KERNING_UNFITTED, &k) == 0
                          ? static_cast<int>(k.x)
                          : 0;
    m_kerning.emplace(key, value);
    return value;
}

bool SizedFont::extents(std::uint32_t glyph, int& xBearing, int& yBearing, int& width, int& height) {
    if (!activate() || FT_Load_Glyph(m_face.ft, glyph, kLoadFlags) != 0) return false;
    const FT_Glyph_Metrics& m = m_face.ft->glyph->metrics;
    xBearing = static_cast<int>(m.horiBearingX);
    yBearing = static_cast<int>(m.horiBearingY);
    width = static_cast<int>(m.width);
    height = static_cast<int>(-m.height);
    return true;
}

bool SizedFont::contourPoint(std::uint32_t glyph, unsigned point, int& x, int& y) {
    if (!activate() || FT_Load_Glyph(m_face.ft, glyph, kLoadFlags) != 0) return false;
    const FT_GlyphSlot slot = m_face.ft->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || point >= static_cast<unsigned>(slot->outline.n_points)) return false;
    x = static_cast<int>(slot->outline.points[point].x);
    y = static_cast<int>(slot->outline.points[point].y);
    return true;
}

void SizedFont::fontExtents(int& ascender, int& descender, int& lineGap) {
    ascender = descender = lineGap = 0;
    if (!activate()) return;
    FT_Face ft = m_face.ft;
    const FT_Size_Metrics& sm = ft->size->metrics;
    long a = 0, d = 0, g = 0;
    if (ft->units_per_EM != 0) {
        a = FT_MulFix(ft->ascender, sm.y_scale);
        d = FT_MulFix(ft->descender, sm.y_scale);
        g = FT_MulFix(ft->height, sm.y_scale) - (a - d);
    } else {
        a = sm.ascender;
        d = sm.descender;
        g = sm.height - (a - d);
    }
    ascender = static_cast<int>(a);
    descender = static_cast<int>(d);
    lineGap = static_cast<int>(g);
}

// --- GlyphCache ---

GlyphCache::GlyphCache() {
    if (FT_Init_FreeType(&m_library) != 0) m_library = nullptr;
    m_buffer = hb_buffer_create();
}

GlyphCache::~GlyphCache() {
    m_faces.clear();
    hb_buffer_destroy(m_buffer);
    if (m_library) FT_Done_FreeType(m_library);
}

CachedFace* GlyphCache::face(const std::filesystem::path& file) {
    const std::string key = file.string();
    if (auto it = m_faces.find(key); it != m_faces.end()) {
        if (!it->second) return nullptr;
        it->second->lastUsed = ++m_uses;
        return it->second.get();
    }
    if (m_faces.size() >= kOpenFaces) {
        auto oldest = m_faces.end();
        for (auto it = m_faces.begin(); it != m_faces.end(); ++it)
            if (it->second && (oldest == m_faces.end() || it->second->lastUsed < oldest->second->lastUsed)) oldest = it;
        if (oldest != m_faces.end()) m_faces.erase(oldest);
    }
    FT_Face ft = nullptr;
    if (!m_library || FT_New_Face(m_library, key.c_str(), 0, &ft) != 0 || !ft) {
        m_faces[key] = nullptr;  // not a font: asked again, it fails at once
        return nullptr;
    }
    chooseCharmap(ft);
    auto f = std::make_unique<CachedFace>();
    f->file = key;
    f->ft = ft;
    f->hb = hb_ft_font_create(ft, nullptr);
    hb_ft_font_set_load_flags(f->hb, kLoadFlags);
    hb_face_t* hbFace = hb_font_get_face(f->hb);
    f->positionsScale = FT_IS_SCALABLE(ft) && positionsScale(hbFace);
    if (f->positionsScale) {
        const int upem = static_cast<int>(hb_face_get_upem(hbFace));
        f->unit = hb_font_create_sub_font(f->hb);
        hb_font_set_funcs(f->unit, unitFuncs(), nullptr, nullptr);
        hb_font_set_scale(f->unit, upem, upem);
        hb_font_set_ppem(f->unit, 0, 0);
    }
    f->lastUsed = ++m_uses;
    return (m_faces[key] = std::move(f)).get();
}

SizedFont* GlyphCache::sized(const std::filesystem::path& file, int pixelSize) {
    CachedFace* f = face(file);
    if (!f) return nullptr;
    auto it = f->sizes.find(pixelSize);
    if (it == f->sizes.end()) {
        auto s = std::make_unique<SizedFont>(*this, *f, pixelSize);
        if (!s->usable()) return nullptr;
        it = f->sizes.emplace(pixelSize, std::move(s)).first;
    }
    SizedFont* s = it->second.get();
    s->m_lastUsed = ++m_uses;
    trimKeptSizes();
    return s;
}

// Lets go of FreeType size objects, least recently used first; never of the one just made current.
void GlyphCache::trimLiveSizes() {
    while (m_liveSizes > kLiveSizes) {
        SizedFont* oldest = nullptr;
        for (auto& [name, f] : m_faces)
            if (f)
                for (auto& [px, s] : f->sizes)
                    if (s->m_size && (!oldest || s->m_sizeLastUsed < oldest->m_sizeLastUsed)) oldest = s.get();
        if (!oldest || oldest->m_sizeLastUsed == m_uses) break;
        oldest->releaseSize();
    }
}

// Lets go of whole sizes, least recently used first; never of the one `sized` is handing out.
void GlyphCache::trimKeptSizes() {
    std::size_t kept = 0;
    for (auto& [name, f] : m_faces)
        if (f) kept += f->sizes.size();
    while (kept > kKeptSizes) {
        CachedFace* in = nullptr;
        int at = 0;
        std::uint64_t when = 0;
        for (auto& [name, f] : m_faces)
            if (f)
                for (auto& [px, s] : f->sizes)
                    if (!in || s->m_lastUsed < when) {
                        in = f.get();
                        at = px;
                        when = s->m_lastUsed;
                    }
        if (!in || when == m_uses) break;
        in->sizes.erase(at);
        --kept;
    }
}

namespace {

bool isMark(hb_codepoint_t c) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            return false;
    }
}

bool fitsInt16(long v) { return v >= INT16_MIN && v <= INT16_MAX; }

}  // namespace

// Kept for the texts last laid out: a fitting loop lays the same text out at one size after
// another, and each line's rest at several of them.
constexpr std::size_t kUnitRuns = 1024;

const UnitRun& GlyphCache::unitRun(CachedFace& face, std::string_view text) {
    if (auto it = face.runs.find(std::string(text)); it != face.runs.end()) return it->second;
    UnitRun run;
    if (face.unit) {
        hb_buffer_t* b = m_buffer;
        hb_buffer_reset(b);
        hb_buffer_set_direction(b, HB_DIRECTION_LTR);
        hb_buffer_set_script(b, HB_SCRIPT_UNKNOWN);
        hb_buffer_add_utf8(b, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
        unsigned count = 0;
        const hb_glyph_info_t* in = hb_buffer_get_glyph_infos(b, &count);
        run.scales = std::none_of(in, in + count, [](const hb_glyph_info_t& i) { return isMark(i.codepoint); });
        if (run.scales) {
            hb_shape(face.unit, b, nullptr, 0);
            const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(b, &count);
            const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(b, &count);
            run.glyphs.resize(count);
            for (unsigned i = 0; i < count && run.scales; ++i) {
                const long dx = static_cast<long>(pos[i].x_advance) - kUnitAdvance;
                run.scales = fitsInt16(dx) && fitsInt16(pos[i].y_advance) && fitsInt16(pos[i].x_offset) &&
                             fitsInt16(pos[i].y_offset);
                run.glyphs[i] = UnitGlyph{info[i].codepoint,
                                          info[i].cluster,
                                          static_cast<std::int16_t>(dx),
                                          static_cast<std::int16_t>(pos[i].y_advance),
                                          static_cast<std::int16_t>(pos[i].x_offset),
                                          static_cast<std::int16_t>(pos[i].y_offset),
                                          (hb_glyph_info_get_glyph_flags(&info[i]) & HB_GLYPH_FLAG_UNSAFE_TO_BREAK) != 0};
            }
        }
        if (!run.scales) run.glyphs.clear();
    }
    ++m_unitRuns;
    return face.runs.emplace(std::string(text), std::move(run)).first->second;
}

void GlyphCache::trimShapings() {
    if (m_unitRuns >= kUnitRuns) forgetShapings();
}

void GlyphCache::forgetShapings() {
    for (auto& [name, f] : m_faces)
        if (f) f->runs.clear();
    m_unitRuns = 0;
}

bool GlyphCache::warm(const std::filesystem::path& file, const std::vector<int>& pixelSizes,
                      std::string_view characters) {
    CachedFace* f = face(file);
    if (!f) return false;
    hb_buffer_t* b = m_buffer;
    hb_buffer_reset(b);
    hb_buffer_set_direction(b, HB_DIRECTION_LTR);
    hb_buffer_set_script(b, HB_SCRIPT_UNKNOWN);
    hb_buffer_add_utf8(b, characters.data(), static_cast<int>(characters.size()), 0, static_cast<int>(characters.size()));
    hb_set_t* glyphs = hb_set_create();
    hb_ot_shape_glyphs_closure(f->hb, b, nullptr, 0, glyphs);
    for (const int px : pixelSizes) {
        SizedFont* s = sized(file, px);
        if (!s) continue;
        for (hb_codepoint_t g = HB_SET_VALUE_INVALID; hb_set_next(glyphs, &g);) {
            s->advance(g);
            s->box(g);
        }
    }
    hb_set_destroy(glyphs);
    return true;
}

}  // namespace engine
