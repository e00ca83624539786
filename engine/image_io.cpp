/*
 * Pictures are encoded in memory and then written out in a second step, so encoder errors and disk
 * errors are told apart and both reach the caller as a failed Status. The encoder writes through a
 * small SDL_RWops whose callbacks append to a std::string. The pixel operations further down work
 * on surfaces in memory and touch no file. Two of them edit the surface in place, while cropping
 * builds a new one.
 */
#include "engine/image_io.h"

#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

ImageFormat imageFormatFor(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // Lower-casing first makes "A.JPG" count as JPEG. The parameter is unsigned char because
    // tolower is undefined for negative values, which plain char can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".jpg" || ext == ".jpeg" ? ImageFormat::Jpeg : ImageFormat::Png;
}

namespace {

// SDL_image's own file writer does not report a write that fails (a full disk), so the picture
// is encoded into memory and written here, where every error is seen.
size_t appendWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
}
Sint64 memorySize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); }
// The stream is write-only and forward-only: seeking reports failure and reading gives nothing.
Sint64 noSeek(SDL_RWops*, Sint64, int) { return -1; }
size_t noRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Frees only the SDL_RWops; the string behind it belongs to saveSurface, which still needs the
// bytes.
int closeMemory(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// Gives an empty string on success, otherwise the system's reason. The file is truncated on
// opening, so a failure midway leaves a partial file.
std::string writeAll(const std::filesystem::path& file, const std::string& bytes) {
    // Never through a link planted at the name: written there, the picture would land wherever it points.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno and would loop for ever, so it counts as an I/O
            // error. The reason is taken before close, which may overwrite errno.
            const std::string why = std::strerror(n < 0 ? errno : EIO);
            ::close(fd);
            return why;
        }
        // write may accept only part of the data; the next round continues after it.
        done += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close.
    if (::close(fd) != 0) return std::strerror(errno);
    return {};
}

}  // namespace

Status saveSurface(const SDL_Surface& surface, const std::filesystem::path& file, ImageFormat format,
                   int jpegQuality) {
    auto* s = const_cast<SDL_Surface*>(&surface);  // SDL_image takes non-const but does not modify
    std::error_code ec;
    const auto folder = file.parent_path();
    // A bare file name has an empty parent and goes to the current directory. With ec passed, a
    // failing lookup gives false instead of throwing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        return Status::failure(fmt::format("cannot write {}: the folder {} does not exist", file.string(),
                                           folder.string()));
    std::string bytes;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return Status::failure(fmt::format("cannot write {}: {}", file.string(), SDL_GetError()));
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = memorySize;
    rw->seek = noSeek;
    rw->read = noRead;
    rw->write = appendWrite;
    rw->close = closeMemory;
    // The 1 hands rw over to SDL_image, which closes it through closeMemory, so it is not freed
    // here.
    const int rc = format == ImageFormat::Jpeg ? IMG_SaveJPG_RW(s, rw, 1, jpegQuality) : IMG_SavePNG_RW(s, rw, 1);
    if (rc != 0 || bytes.empty())
        return Status::failure(fmt::format("cannot encode {}: {}", file.string(), IMG_GetError()));
    if (const auto why = writeAll(file, bytes); !why.empty())
        return Status::failure(fmt::format("cannot write {}: {}", file.string(), why));
    return Status::success();
}

// Decodes the whole picture just to read its size, so it costs as much as loading it.
std::optional<PixelSize> imageFileSize(const std::filesystem::path& file) {
    SDL_Surface* picture = IMG_Load(file.c_str());
    if (!picture) return std::nullopt;
    const PixelSize size{picture->w, picture->h};
    SDL_FreeSurface(picture);
    return size;
}

SurfacePtr cropSurface(const SDL_Surface& surface, SDL_Rect rect) {
    const SDL_Rect whole{0, 0, surface.w, surface.h};
    SDL_Rect r{};
    // Clips to the surface: x -10 and width 50 on a surface 100 wide becomes x 0 and width 40.
    if (!SDL_IntersectRect(&rect, &whole, &r)) return nullptr;
    SurfacePtr out = newArgbSurface(r.w, r.h);
    if (!out) return nullptr;
    auto* src = const_cast<SDL_Surface*>(&surface);
    SDL_BlendMode mode{};
    SDL_GetSurfaceBlendMode(src, &mode);
    // With blending off the blit copies alpha as it is instead of mixing with the target. The mode
    // belongs to the source, so it is put back afterwards.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(src, &r, out.get(), nullptr);
    SDL_SetSurfaceBlendMode(src, mode);
    return out;
}

void makeOpaque(SDL_Surface& s) {
    const Uint32 mask = s.format->Amask;
    // A zero mask means there is no alpha channel to fill. Rows are stepped by pitch, in bytes,
    // since they may be padded.
    if (!mask || s.format->BytesPerPixel != 4 || SDL_LockSurface(&s) != 0) return;
    for (int y = 0; y < s.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x) row[x] |= mask;
    }
    SDL_UnlockSurface(&s);
}

// Expects 32-bit pixels with alpha in the top byte, and reads them without locking the surface.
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
            // Divides by alpha, rounding to nearest: 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128. A colour slightly above its alpha would pass 255 and spill into the next
            // channel, hence the cap.
            const auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
            row[x] = (a << 24) | (un((v >> 16) & 0xff) << 16) | (un((v >> 8) & 0xff) << 8) | un(v & 0xff);
        }
    }
}

}  // namespace engine
