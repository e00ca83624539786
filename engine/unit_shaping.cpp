/*
 * Turns a text into glyph adjustments in font units. positionsScale decides from the face's tables
 * whether that can work, createUnitFont derives a font whose advance callbacks return a constant,
 * and shape runs HarfBuzz with it and subtracts the constant again, so callbacks and subtraction
 * must agree on kMarker. The scales flag, set only at the very end of shape, tells a usable run
 * from a refused one, which has no glyphs.
 */
#include "engine/unit_shaping.h"

#include <hb-aat.h>
#include <hb-ot.h>

#include <algorithm>

namespace engine::unitshaping {

namespace {

// Far from any adjustment a font can make (16 bits).
constexpr hb_position_t kMarker = 1 << 20;

void advances(hb_font_t*, void*, unsigned count, const hb_codepoint_t*, unsigned, hb_position_t* advance,
              unsigned advanceStride, void*) {
    for (unsigned i = 0; i < count; ++i) {
        *advance = kMarker;
        advance = reinterpret_cast<hb_position_t*>(reinterpret_cast<char*>(advance) + advanceStride);
    }
}
hb_position_t advance(hb_font_t*, void*, hb_codepoint_t, void*) { return kMarker; }
// Only fonts without a kerning table are shaped in units, and FreeType kerns nothing without one.
hb_position_t kerning(hb_font_t*, void*, hb_codepoint_t, hb_codepoint_t, void*) { return 0; }
hb_bool_t extents(hb_font_t*, void*, hb_codepoint_t, hb_glyph_extents_t*, void*) { return false; }

// Callbacks not set here, such as the character to glyph lookup, fall through to the parent font.
// The set is built once, frozen and shared by every unit font.
hb_font_funcs_t* funcs() {
    static hb_font_funcs_t* f = [] {
        hb_font_funcs_t* made = hb_font_funcs_create();
        hb_font_funcs_set_glyph_h_advances_func(made, advances, nullptr, nullptr);
        hb_font_funcs_set_glyph_h_advance_func(made, advance, nullptr, nullptr);
        hb_font_funcs_set_glyph_h_kerning_func(made, kerning, nullptr, nullptr);
        hb_font_funcs_set_glyph_extents_func(made, extents, nullptr, nullptr);
        hb_font_funcs_make_immutable(made);
        return made;
    }();
    return f;
}

std::uint16_t be16(const char* p) {
    return static_cast<std::uint16_t>((static_cast<unsigned char>(p[0]) << 8) | static_cast<unsigned char>(p[1]));
}

// One lookup of single or pair adjustments at most, and no contextual positioning. Attachment
// lookups place glyphs from their advances; a text they touch shows by its marker advances.
bool oneAdjustmentAtMost(hb_face_t* face) {
    // A face without the table yields an empty blob, which skips the scan and passes. The scan
    // leaves by break rather than return so that the blob is released below.
    hb_blob_t* blob = hb_face_reference_table(face, HB_TAG('G', 'P', 'O', 'S'));
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    const auto inside = [&](std::size_t at, std::size_t size) { return at + size <= length; };
    bool ok = true;
    int adjusting = 0;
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
            if (type == 9) {  // an extension: the type of what it holds
                // The real type stands in the first subtable, found by an offset counted from the
                // lookup itself. With no subtable, ext becomes length, the bounds test fails and
                // type turns 0, which the next check refuses.
                const std::size_t ext = inside(lookup, 8) && be16(data + lookup + 4) > 0 ? lookup + be16(data + lookup + 6) : length;
                type = inside(ext, 4) ? be16(data + ext + 2) : 0;
            }
            // Types 3 to 6 attach glyphs and pass uncounted; 0, 7, 8 and anything higher refuse
            // the face.
            if (type == 1 || type == 2) ++adjusting;
            else if (type < 3 || type > 6) ok = false;
        }
    }
    hb_blob_destroy(blob);
    return ok && adjusting <= 1;
}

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

bool positionsScale(hb_face_t* face) {
    hb_blob_t* kern = hb_face_reference_table(face, HB_TAG('k', 'e', 'r', 'n'));
    const bool hasKern = hb_blob_get_length(kern) > 0;
    hb_blob_destroy(kern);
    return !hasKern && !hb_aat_layout_has_positioning(face) && !hb_aat_layout_has_tracking(face) &&
           oneAdjustmentAtMost(face);
}

hb_font_t* createUnitFont(hb_font_t* parent) {
    const int upem = static_cast<int>(hb_face_get_upem(hb_font_get_face(parent)));
    hb_font_t* unit = hb_font_create_sub_font(parent);
    hb_font_set_funcs(unit, funcs(), nullptr, nullptr);
    hb_font_set_scale(unit, upem, upem);
    // A ppem of 0 keeps size-specific device corrections out, while the scale of upem makes one
    // position unit one font unit.
    hb_font_set_ppem(unit, 0, 0);
    return unit;
}

UnitRun shape(hb_font_t* unit, hb_buffer_t* b, std::string_view text) {
    UnitRun run;
    hb_buffer_reset(b);
    hb_buffer_set_direction(b, HB_DIRECTION_LTR);
    hb_buffer_set_script(b, HB_SCRIPT_UNKNOWN);
    hb_buffer_add_utf8(b, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    unsigned count = 0;
    // This check has to come before hb_shape: codepoint holds a Unicode value now and a glyph
    // index afterwards.
    const hb_glyph_info_t* in = hb_buffer_get_glyph_infos(b, &count);
    // Marks are placed from their bases' advances.
    if (std::any_of(in, in + count, [](const hb_glyph_info_t& i) { return isMark(i.codepoint); })) return run;
    hb_shape(unit, b, nullptr, 0);
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(b, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(b, &count);
    run.glyphs.resize(count);
    for (unsigned i = 0; i < count; ++i) {
        // A glyph kerned by -50 advances 1048526, so dx is -50. One whose advance was set to 0
        // gives -1048576, which does not fit 16 bits, and the whole text is refused rather than
        // that glyph alone.
        const long dx = static_cast<long>(pos[i].x_advance) - kMarker;
        if (!fitsInt16(dx) || !fitsInt16(pos[i].y_advance) || !fitsInt16(pos[i].x_offset) || !fitsInt16(pos[i].y_offset)) {
            run.glyphs.clear();
            return run;
        }
        run.glyphs[i] = UnitGlyph{info[i].codepoint,
                                  info[i].cluster,
                                  static_cast<std::int16_t>(dx),
                                  static_cast<std::int16_t>(pos[i].y_advance),
                                  static_cast<std::int16_t>(pos[i].x_offset),
                                  static_cast<std::int16_t>(pos[i].y_offset),
                                  (hb_glyph_info_get_glyph_flags(&info[i]) & HB_GLYPH_FLAG_UNSAFE_TO_BREAK) != 0};
    }
    // An empty text also gets here, as a run that scales and has no glyphs.
    run.scales = true;
    return run;
}

}  // namespace engine::unitshaping
