#pragma once
// Pictures to and from files, and small operations on them.

#include "engine/sdl_handles.h"
#include "engine/status.h"

#include <filesystem>
#include <optional>

namespace engine {

enum class ImageFormat { Png, Jpeg };

// From a file name's extension: ".jpg"/".jpeg" give JPEG, anything else PNG.
ImageFormat imageFormatFor(const std::filesystem::path& file);

// Writes a surface (straight alpha) to a file in an existing folder. JPEG drops alpha. A failed
// write (a full disk, a missing folder) is a failure, never reported as saved.
Status saveSurface(const SDL_Surface& surface, const std::filesystem::path& file, ImageFormat format,
                   int jpegQuality = 90);

// A copy of part of a surface; the rectangle is clipped to it. Null when nothing is left.
SurfacePtr cropSurface(const SDL_Surface& surface, SDL_Rect rect);

// The pixel size of a picture file; nothing when it cannot be read as one.
struct PixelSize {
    int width = 0;
    int height = 0;
};
std::optional<PixelSize> imageFileSize(const std::filesystem::path& file);

// Every pixel fully opaque: a picture drawn over an opaque background is, though blending rounds
// some alphas down to 247-254 on the way.
void makeOpaque(SDL_Surface& surface);

// Premultiplied colour (what blending onto a transparent target leaves) back to straight alpha.
void unpremultiply(SDL_Surface& surface);

}  // namespace engine
