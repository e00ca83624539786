#include "engine/image_library.h"

#include <SDL2/SDL_image.h>

#include <cstdio>

namespace engine {

ImageLibrary::ImageLibrary(std::filesystem::path resourceDir) : m_root(std::move(resourceDir)) {}

std::filesystem::path ImageLibrary::resolve(const std::string& path) const {
    const std::filesystem::path p(path);
    return p.is_absolute() ? p : m_root / p;
}

SurfacePtr ImageLibrary::load(const std::string& path) {
    if (auto it = m_cache.find(path); it != m_cache.end()) return it->second;
    SurfacePtr result;
    if (SDL_Surface* raw = IMG_Load(resolve(path).c_str())) {
        result = adoptSurface(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_FreeSurface(raw);
    }
    if (!result && m_warned.insert(path).second)
        std::fprintf(stderr, "engine: cannot load image %s: %s\n", path.c_str(), IMG_GetError());
    if (result) m_cache[path] = result;
    return result;
}

void ImageLibrary::put(const std::string& name, SurfacePtr surface) { m_cache[name] = std::move(surface); }

void ImageLibrary::forget(const std::string& path) { m_cache.erase(path); }

}  // namespace engine
