#pragma once
// The software rasteriser: paints a shape once into a picture that the renderer then composites.
// Edges are anti-aliased from a signed distance to the outline; strokes are centred on it.

#include "engine/geometry.h"
#include "engine/image_library.h"
#include "engine/sdl_handles.h"
#include "engine/shapes.h"

namespace engine {

struct Raster {
    SurfacePtr surface;  // ARGB8888, straight alpha; null when there is nothing to draw
    Box box;             // the part of the shape's local space the picture covers, content units
};

// How the pixels a shape covers wholly are painted: a row at a time (as drawn), or each on its own
// like the edges (what the rows must look like).
enum class RasterRows { Whole, PixelByPixel };

Raster rasterizeShape(const Shape& shape, double pixelsPerUnit, ImageLibrary& images,
                      RasterRows rows = RasterRows::Whole);

}  // namespace engine
