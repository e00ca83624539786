#pragma once
// Owning handles for SDL objects.

#include <SDL2/SDL.h>

#include <memory>

namespace engine {

using SurfacePtr = std::shared_ptr<SDL_Surface>;

inline SurfacePtr adoptSurface(SDL_Surface* surface) {
    return surface ? SurfacePtr(surface, SDL_FreeSurface) : SurfacePtr();
}

// A 32-bit ARGB surface, straight alpha, cleared to transparent.
inline SurfacePtr newArgbSurface(int w, int h) {
    return adoptSurface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

}  // namespace engine
