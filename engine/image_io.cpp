#include "engine/image_io.h"

#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace engine {

ImageFormat imageFormatFor(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".jpg" || ext == ".jpeg" ? ImageFormat::Jpeg : ImageFormat::Png;
}

Status saveSurface(const SDL_Surface& surface, const std::filesystem::path& file, ImageFormat format,
                   int jpegQuality) {
    auto* s = const_cast<SDL_Surface*>(&surface);  // SDL_image takes non-const but does not modify
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const int rc = format == ImageFormat::Jpeg ? IMG_SaveJPG(s, file.c_str(), jpegQuality) : IMG_SavePNG(s, file.c_str());
    if (rc != 0) return Status::failure(fmt::format("cannot write {}: {}", file.string(), IMG_GetError()));
    return Status::success();
}

SurfacePtr cropSurface(const SDL_Surface& surface, SDL_Rect rect) {
    const SDL_Rect whole{0, 0, surface.w, surface.h};
    SDL_Rect r{};
    if (!SDL_IntersectRect(&rect, &whole, &r)) return nullptr;
    SurfacePtr out = newArgbSurface(r.w, r.h);
    if (!out) return nullptr;
    auto* src = const_cast<SDL_Surface*>(&surface);
    SDL_BlendMode mode{};
    SDL_GetSurfaceBlendMode(src, &mode);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(src, &r, out.get(), nullptr);
    SDL_SetSurfaceBlendMode(src, mode);
    return out;
}

void unpremultiply(SDL_Surface& s) {
    for (int y = 0; y < s.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x) {
            const std::uint32_t v = row[x];
            const std::uint32_t a = v >> 24;
            if (a == 255) continue;
            if (a == 0) {
                row[x] = 0;
                continue;
            }
            const auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
            row[x] = (a << 24) | (un((v >> 16) & 0xff) << 16) | (un((v >> 8) & 0xff) << 8) | un(v & 0xff);
        }
    }
}

}  // namespace engine
