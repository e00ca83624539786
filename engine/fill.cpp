/*
 * Builds a text key from whichever kind of paint a Fill holds, with a prefix per kind, so that a
 * solid and a gradient never share a key.
 */
#include "engine/fill.h"

#include <fmt/format.h>

namespace engine {
namespace {
std::string colorKey(const Color& c) { return fmt::format("{:.5f},{:.5f},{:.5f},{:.5f}", c.r, c.g, c.b, c.a); }
}  // namespace

std::string Fill::key() const {
    if (const auto* s = asSolid()) return "solid(" + colorKey(s->color) + ")";
    if (const auto* l = asLinear()) return "linear(" + colorKey(l->top) + ";" + colorKey(l->bottom) + ")";
    if (const auto* r = asRadial())
        return fmt::format("radial({};{};{:.5f},{:.5f},{:.5f},{:.5f},{:.5f})", colorKey(r->inner),
                           colorKey(r->outer), r->centerX, r->centerY, r->innerRadius, r->outerRadius,
                           r->aspectRatio);
    // Tile size and phase enter the key only for a repeating image; a stretched one is told apart
    // by its path alone.
    if (const auto* i = asImage())
        return i->repeat ? fmt::format("pattern({};{:.4f},{:.4f},{:.4f},{:.4f})", i->path, i->tileWidth,
                                       i->tileHeight, i->phaseX, i->phaseY)
                         : "image(" + i->path + ")";
    return "none";
}

}  // namespace engine
