#include "engine/glyph_cache.h"

#include "engine/glyph_load.h"
#include "engine/glyph_warmer.h"
#include "engine/unit_shaping.h"

#include FT_SIZES_H
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>

namespace engine {

namespace {

// FreeType size objects hold the hinting programs' state (a few kilobytes each); only the most
// recently used stay, the measurements taken at a size stay with it when its object goes.
constexpr std::size_t kLiveSizes = 24;
// Sizes whose measurements are kept, over all fonts: a fitting loop steps through some thirty
// sizes of a quote font and as many of its author's, the text-size gesture through the others.
constexpr std::size_t kKeptSizes = 512;
// Font files kept open (the app ships about twenty).
constexpr std::size_t kOpenFaces = 32;
// Texts kept shaped in font units: a fitting loop lays the same text out at one size after
// another, and each line's rest at several of them.
constexpr std::size_t kUnitRuns = 1024;

}  // namespace

struct CachedFace {
    std::string file;
    FT_Face ft = nullptr;
    // HarfBuzz's FreeType font over `ft`: maps characters to glyphs for every size; what depends
    // on the size each size's own font answers.
    hb_font_t* hb = nullptr;
    // The same in the font's own units: which glyphs a text takes, and, when the font's
    // positions scale, where they go at every size.
    hb_font_t* unit = nullptr;
    bool positionsScale = false;
    bool advanceFromLoad = false;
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

// What a size answers itself, as HarfBuzz's FreeType functions answer it at that size; the rest
// (characters to glyphs, glyph names) it asks its face's FreeType font, for which size is no matter.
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

}  // namespace

// --- GlyphTable ---

namespace {
bool byGlyph(const std::pair<std::uint32_t, GlyphMeasure>& e, std::uint32_t glyph) { return e.first < glyph; }
}  // namespace

GlyphMeasure& GlyphTable::at(std::uint32_t glyph) {
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), glyph, byGlyph);
    if (it == m_entries.end() || it->first != glyph) it = m_entries.insert(it, {glyph, GlyphMeasure{}});
    return it->second;
}

const GlyphMeasure* GlyphTable::find(std::uint32_t glyph) const {
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), glyph, byGlyph);
    return it != m_entries.end() && it->first == glyph ? &it->second : nullptr;
}

// --- SizedFont ---

SizedFont::SizedFont(GlyphCache& cache, CachedFace& face, int pixelSize, const SizeSetup* setup)
    : m_cache(cache), m_face(face), m_pixelSize(pixelSize) {
    if (setup) {
        m_setup = *setup;
    } else {
        if (!activate()) return;
        m_setup = glyphload::setup(m_face.ft);
    }
    // No ppem, as HarfBuzz's FreeType font has none: no device adjustments.
    m_hb = hb_font_create_sub_font(m_face.hb);
    hb_font_set_funcs(m_hb, sizeFuncs(), this, nullptr);
    hb_font_set_scale(m_hb, m_setup.xScale, m_setup.yScale);
    hb_font_set_ppem(m_hb, 0, 0);
    const unsigned upem = hb_face_get_upem(hb_font_get_face(m_hb));
    m_xMult = unitshaping::multiplier(m_setup.xScale, upem);
    m_yMult = unitshaping::multiplier(m_setup.yScale, upem);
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
    if (FT_New_Size(m_face.ft, &m_size) != 0) {
        m_size = nullptr;
        return false;
    }
    ++m_cache.m_liveSizes;
    m_face.current = this;
    if (FT_Activate_Size(m_size) != 0 || !glyphload::setSize(m_face.ft, m_pixelSize)) {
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
    for (unsigned i = 0; i < count; ++i)
        out[i] = ShapedGlyph{info[i].codepoint,
                             info[i].cluster,
                             pos[i].x_advance,
                             pos[i].y_advance,
                             pos[i].x_offset,
                             pos[i].y_offset,
                             (hb_glyph_info_get_glyph_flags(&info[i]) & HB_GLYPH_FLAG_UNSAFE_TO_BREAK) != 0};
}

bool SizedFont::positionsScale() const { return m_face.positionsScale; }

const UnitRun& SizedFont::unitRun(std::string_view text) { return m_cache.unitRun(m_face, text); }

ShapedGlyph SizedFont::place(const UnitGlyph& g) {
    using unitshaping::emMult;
    return ShapedGlyph{g.index,
                       g.cluster,
                       advance(g.index) + emMult(g.xAdvance, m_xMult),
                       emMult(g.yAdvance, m_yMult),
                       emMult(g.xOffset, m_xMult),
                       emMult(g.yOffset, m_yMult),
                       g.unsafeToBreak};
}

GlyphBox SizedFont::box(std::uint32_t glyph) {
    GlyphMeasure& g = m_glyphs.at(glyph);
    if (g.hasBox) return g.box;
    if (activate()) {
        glyphload::measure(m_face.ft, glyph, m_face.advanceFromLoad, g);
        ++m_cache.m_glyphLoads;
    }
    g.hasBox = true;
    return g.box;
}

int SizedFont::advance(std::uint32_t glyph) {
    GlyphMeasure& g = m_glyphs.at(glyph);
    if (g.hasAdvance) return g.advance;
    if (m_face.advanceFromLoad && !g.hasBox) {
        box(glyph);
        if (g.hasAdvance) return g.advance;
    }
    g.hasAdvance = true;
    if (activate()) {
        g.advance = glyphload::advance(m_face.ft, glyph);
        ++m_cache.m_glyphLoads;
    }
    return g.advance;
}

int SizedFont::kerning(std::uint32_t left, std::uint32_t right) {
    // FreeType kerns only from a kerning table, and needs no size for a font without one.
    if (!FT_HAS_KERNING(m_face.ft)) return 0;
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
    if (!activate() || FT_Load_Glyph(m_face.ft, glyph, glyphload::kLoadFlags) != 0) return false;
    const FT_Glyph_Metrics& m = m_face.ft->glyph->metrics;
    xBearing = static_cast<int>(m.horiBearingX);
    yBearing = static_cast<int>(m.horiBearingY);
    width = static_cast<int>(m.width);
    height = static_cast<int>(-m.height);
    return true;
}

bool SizedFont::contourPoint(std::uint32_t glyph, unsigned point, int& x, int& y) {
    if (!activate() || FT_Load_Glyph(m_face.ft, glyph, glyphload::kLoadFlags) != 0) return false;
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

GlyphCache::GlyphCache() : m_warmer(std::make_unique<GlyphWarmer>()) {
    if (FT_Init_FreeType(&m_library) != 0) m_library = nullptr;
    m_buffer = hb_buffer_create();
}

GlyphCache::~GlyphCache() {
    m_warmer.reset();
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
    glyphload::chooseCharmap(ft);
    auto f = std::make_unique<CachedFace>();
    f->file = key;
    f->ft = ft;
    f->advanceFromLoad = glyphload::advanceFromLoad(ft);
    f->hb = hb_ft_font_create(ft, nullptr);
    hb_ft_font_set_load_flags(f->hb, glyphload::kLoadFlags);
    f->unit = unitshaping::createUnitFont(f->hb);
    f->positionsScale = FT_IS_SCALABLE(ft) && unitshaping::positionsScale(hb_font_get_face(f->hb));
    f->lastUsed = ++m_uses;
    return (m_faces[key] = std::move(f)).get();
}

SizedFont* GlyphCache::sized(const std::filesystem::path& file, int pixelSize) {
    takeWarmed();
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

const UnitRun& GlyphCache::unitRun(CachedFace& face, std::string_view text) {
    if (auto it = face.runs.find(std::string(text)); it != face.runs.end()) return it->second;
    UnitRun run;
    if (face.positionsScale) run = unitshaping::shape(face.unit, m_buffer, text);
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

namespace {

void fill(hb_buffer_t* b, std::string_view text) {
    hb_buffer_reset(b);
    hb_buffer_set_direction(b, HB_DIRECTION_LTR);
    hb_buffer_set_script(b, HB_SCRIPT_UNKNOWN);
    hb_buffer_add_utf8(b, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
}

}  // namespace

std::optional<std::vector<std::uint32_t>> GlyphCache::glyphsOfCharacters(const std::filesystem::path& file,
                                                                         std::string_view characters) {
    CachedFace* f = face(file);
    if (!f) return std::nullopt;
    fill(m_buffer, characters);
    hb_set_t* set = hb_set_create();
    hb_ot_shape_glyphs_closure(f->hb, m_buffer, nullptr, 0, set);
    std::vector<std::uint32_t> glyphs;
    for (hb_codepoint_t g = HB_SET_VALUE_INVALID; hb_set_next(set, &g);) glyphs.push_back(g);
    hb_set_destroy(set);
    // Shaping them once readies what HarfBuzz reads of the font's layout tables for the first text.
    fill(m_buffer, characters);
    hb_shape(f->unit, m_buffer, nullptr, 0);
    return glyphs;
}

// Which glyphs a text takes does not depend on the size: shaped in units, as the glyph ids go.
std::optional<std::vector<std::uint32_t>> GlyphCache::glyphsOfText(const std::filesystem::path& file,
                                                                   std::string_view text) {
    CachedFace* f = face(file);
    if (!f) return std::nullopt;
    fill(m_buffer, text);
    hb_shape(f->unit, m_buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(m_buffer, &count);
    std::vector<std::uint32_t> glyphs;
    for (unsigned i = 0; i < count; ++i) glyphs.push_back(info[i].codepoint);
    std::sort(glyphs.begin(), glyphs.end());
    glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());
    return glyphs;
}

void GlyphCache::warmAhead(const std::filesystem::path& file, const std::vector<int>& pixelSizes,
                           const std::vector<std::uint32_t>& glyphs) {
    if (!GlyphWarmer::available()) return;
    CachedFace* f = face(file);
    if (!f) return;
    takeWarmed();
    std::vector<int> wanted;
    for (const int px : pixelSizes) {
        const auto at = f->sizes.find(px);
        const auto known = [&](std::uint32_t g) {
            const GlyphMeasure* m = at->second->m_glyphs.find(g);
            return m && m->hasBox && m->hasAdvance;
        };
        if (at == f->sizes.end() || !std::all_of(glyphs.begin(), glyphs.end(), known)) wanted.push_back(px);
    }
    m_warmer->request(f->file, std::move(wanted), glyphs);
}

void GlyphCache::finishWarming() {
    m_warmer->wait();
    takeWarmed();
}

// Sizes measured ahead join the cache without FreeType: their metrics and glyphs were read on
// the warmer's thread the way they would have been read here.
void GlyphCache::takeWarmed() {
    for (WarmedSize& w : m_warmer->take()) {
        auto it = m_faces.find(w.file);
        if (it == m_faces.end() || !it->second) continue;
        CachedFace& f = *it->second;
        auto at = f.sizes.find(w.pixelSize);
        if (at == f.sizes.end()) {
            auto s = std::make_unique<SizedFont>(*this, f, w.pixelSize, &w.setup);
            s->m_lastUsed = ++m_uses;
            at = f.sizes.emplace(w.pixelSize, std::move(s)).first;
        }
        SizedFont& s = *at->second;
        for (auto& [glyph, measured] : w.glyphs) {
            GlyphMeasure& known = s.m_glyphs.at(glyph);
            if (!known.hasBox && !known.hasAdvance) known = measured;
        }
    }
}

}  // namespace engine
