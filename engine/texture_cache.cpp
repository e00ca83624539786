/*
 * Makes pixel copies and textures for drawn objects and decides when to free them. A caller takes
 * a picture with use(), gives it pixels through one of the fill methods if ready() says it has
 * none, then asks texture() for what to draw. Each owner slot counts one reference on its key's
 * picture, and use() stamps the picture with the frame number that endFrame() advances. sweep()
 * and dropUndrawn() choose by those counts and stamps.
 */
#include "engine/texture_cache.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

constexpr std::uint64_t kSweepEvery = 30;  // frames
// Frames are drawn only when something changed, so a run of new pictures (a photo after another)
// can come in a few frames: sweep as soon as that much is new, too.
constexpr std::size_t kSweepAfterBytes = TextureCache::budget / 4;

// Counts source and texture separately: a 100 x 100 picture holding both is 80,000 bytes. An
// evicted one keeps its w and h but counts as zero.
std::size_t pictureBytes(const TextureCache::Picture& p) {
    const std::size_t pixels = static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h) * 4;
    return (p.source ? pixels : 0) + (p.texture ? pixels : 0);
}

const std::uint32_t* rowOf(const SDL_Surface& s, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch);
}

// Whether every pixel of [from, to) has all of `mask` (opaque) or none of it (clear). A plain loop
// over the row the compiler vectorises: a screen-sized picture is two million pixels, scanned on
// the frame that first shows it.
bool allAre(const std::uint32_t* from, const std::uint32_t* to, std::uint32_t mask, bool opaque) {
    // An empty range passes either test, which opaqueCore() relies on when the opaque part touches
    // a side and the strip beside it has no pixels.
    std::uint32_t any = 0, all = mask;
    for (const std::uint32_t* p = from; p < to; ++p) {
        any |= *p & mask;
        all &= *p;
    }
    return opaque ? (all & mask) == mask : any == 0;
}

bool allOpaque(const SDL_Surface& s) {
    const std::uint32_t a = s.format->Amask;
    if (a == 0) return true;
    for (int y = 0; y < s.h; ++y)
        if (!allAre(rowOf(s, y), rowOf(s, y) + s.w, a, true)) return false;
    return true;
}

// The opaque rectangle inside a picture whose other pixels are all clear; empty if there is none.
SDL_Rect opaqueCore(const SDL_Surface& s) {
    const std::uint32_t a = s.format->Amask;
    if (a == 0 || s.w < 3 || s.h < 3) return {};
    const auto clear = [&](int x, int y) { return (rowOf(s, y)[x] & a) == 0; };
    // Walk in from the middle of each side over clear pixels to the first opaque one.
    const int mx = s.w / 2, my = s.h / 2;
    // In a 10 x 10 picture with a one-pixel clear border these end at 1, 8, 1 and 8, giving a core
    // of {1, 1, 8, 8}. A half-transparent pixel also stops a walk, as it is not clear; the checks
    // below then refuse the picture.
    int left = 0, right = s.w - 1, top = 0, bottom = s.h - 1;
    while (left < s.w && clear(left, my)) ++left;
    while (right > left && clear(right, my)) --right;
    while (top < s.h && clear(mx, top)) ++top;
    while (bottom > top && clear(mx, bottom)) --bottom;
    if (left == 0 && top == 0 && right == s.w - 1 && bottom == s.h - 1) return {};  // nothing clear around
    // A wholly clear middle row leaves left at s.w and right at s.w - 1.
    if (left > right || top > bottom) return {};
    for (int y = 0; y < s.h; ++y) {
        const std::uint32_t* row = rowOf(s, y);
        if (y < top || y > bottom) {
            if (!allAre(row, row + s.w, a, false)) return {};
            continue;
        }
        if (!allAre(row, row + left, a, false) || !allAre(row + left, row + right + 1, a, true) ||
            !allAre(row + right + 1, row + s.w, a, false))
            return {};
    }
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

// Reads and writes 32-bit ARGB pixels and does not clip: `part` must lie inside the source.
SurfacePtr modulatedCopy(const SDL_Surface& source, const SDL_Rect* part, const Color& mod) {
    const SDL_Rect r = part ? *part : SDL_Rect{0, 0, source.w, source.h};
    SurfacePtr out = newArgbSurface(r.w, r.h);
    if (!out) return nullptr;
    const std::uint32_t mr = toByte(mod.r), mg = toByte(mod.g), mb = toByte(mod.b), ma = toByte(mod.a);
    // Adding 127 rounds to the nearest value: 128 times 128 gives 64, and a factor of 255 leaves
    // the channel as it was.
    const auto mul = [](std::uint32_t c, std::uint32_t m) { return (c * m + 127) / 255; };
    std::uint32_t lastIn = 0, lastOut = 0;  // a clear black pixel stays one
    for (int y = 0; y < r.h; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(source.pixels) +
                                                                (r.y + y) * source.pitch) + r.x;
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < r.w; ++x) {
            const std::uint32_t v = in[x];
            // Icons and glyphs are mostly long runs of one clear pixel: work each run out once.
            if (v != lastIn) {
                lastIn = v;
                lastOut = mul(v >> 24, ma) << 24 | mul((v >> 16) & 0xff, mr) << 16 | mul((v >> 8) & 0xff, mg) << 8 |
                          mul(v & 0xff, mb);
            }
            row[x] = lastOut;
        }
    }
    return out;
}

void scaleAlpha(SDL_Surface& picture, Uint8 opacity) {
    std::uint32_t byAlpha[256];
    for (std::uint32_t a = 0; a < 256; ++a) byAlpha[a] = ((a * opacity + 127) / 255) << 24;
    for (int y = 0; y < picture.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(picture.pixels) + y * picture.pitch);
        for (int x = 0; x < picture.w; ++x) row[x] = byAlpha[row[x] >> 24] | (row[x] & 0x00ffffffu);
    }
}

TexturePtr scaledTexture(SDL_Renderer* renderer, const SDL_Surface& picture, const SDL_Rect& part, int w, int h,
                         Uint8 opacity) {
    TexturePtr t(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
    if (!t) return nullptr;
    SDL_Surface* into = nullptr;
    if (SDL_LockTextureToSurface(t.get(), nullptr, &into) != 0 || !into) return nullptr;
    const bool scaled = SDL_SoftStretchLinear(const_cast<SDL_Surface*>(&picture), &part, into, nullptr) == 0;
    // The alpha is scaled in the locked pixels, before the unlock hands them to the texture; at
    // 255 it would change nothing.
    if (scaled && opacity < 255) scaleAlpha(*into, opacity);
    SDL_UnlockTexture(t.get());
    if (!scaled) return nullptr;
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
}

TexturePtr glyphTexture(SDL_Renderer* renderer, const SDL_Surface& glyphs, const Color& look) {
    TexturePtr t(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, glyphs.w, glyphs.h));
    if (!t) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
    const std::uint32_t rgb = std::uint32_t{toByte(look.r)} << 16 | std::uint32_t{toByte(look.g)} << 8 | toByte(look.b);
    const std::uint32_t a = toByte(look.a);
    std::uint32_t byAlpha[256];
    // Only a glyph pixel's alpha is read. The table already joins the scaled alpha to the look's
    // colour, so each pixel costs one lookup.
    for (std::uint32_t g = 0; g < 256; ++g) byAlpha[g] = ((g * a + 127) / 255) << 24 | rgb;
    for (int y = 0; y < glyphs.h; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(glyphs.pixels) + y * glyphs.pitch);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
        for (int x = 0; x < glyphs.w; ++x) out[x] = byAlpha[in[x] >> 24];
    }
    SDL_UnlockTexture(t.get());
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
}

void TextureCache::setRenderer(SDL_Renderer* renderer) {
    // Textures belong to the renderer that made them, so they are let go before it is replaced.
    clear();
    m_renderer = renderer;
}

TextureCache::OwnerState& TextureCache::owner(const DisplayObject& object) {
    OwnerState& o = m_owners[object.id()];
    if (o.object.expired()) o.object = object.weak_from_this();
    return o;
}

TextureCache::Picture& TextureCache::use(const DisplayObject& object, Slot slot, const std::string& key) {
    OwnerState& o = owner(object);
    std::string& held = o.keys[static_cast<int>(slot)];
    // A slot moves its reference only when the key changes, so drawing the same look every frame
    // leaves refs alone. The new picture may be an empty entry at this point.
    if (held != key) {
        if (!held.empty())
            if (auto old = m_pictures.find(held); old != m_pictures.end()) --old->second.refs;
        held = key;
        ++m_pictures[key].refs;
    }
    Picture& p = m_pictures[key];
    p.key = key;
    p.lastUsed = m_frame;
    return p;
}

void TextureCache::release(const DisplayObject& object, Slot slot) {
    OwnerState& o = owner(object);
    std::string& held = o.keys[static_cast<int>(slot)];
    if (held.empty()) return;
    if (auto old = m_pictures.find(held); old != m_pictures.end()) --old->second.refs;
    held.clear();
}

TextureCache::Picture& TextureCache::fill(Picture& p, SurfacePtr source) {
    p.texture.reset();
    p.source = std::move(source);
    p.w = p.source ? p.source->w : 0;
    p.h = p.source ? p.source->h : 0;
    p.opaque = p.source && allOpaque(*p.source);
    p.core = p.source && !p.opaque ? opaqueCore(*p.source) : SDL_Rect{};
    p.derived = false;
    if (p.source) {
        m_addedSinceSweep += static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h) * 4;
        ++m_madeThisFrame;
    }
    return p;
}

TextureCache::Picture& TextureCache::fillDerived(Picture& p, SurfacePtr source) {
    // fill() clears `derived`, so the flag is set after it.
    fill(p, std::move(source));
    p.derived = true;
    return p;
}

// There are no CPU pixels to scan here, so opacity is the caller's word and the core stays empty.
// A null texture leaves the picture with no size and not ready().
TextureCache::Picture& TextureCache::fillTexture(Picture& p, TexturePtr texture, int w, int h, bool opaque) {
    p.source.reset();
    p.texture = std::move(texture);
    p.w = p.texture ? w : 0;
    p.h = p.texture ? h : 0;
    p.opaque = opaque && p.texture;
    p.core = SDL_Rect{};
    p.derived = true;
    if (p.texture) {
        m_addedSinceSweep += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        ++m_madeThisFrame;
    }
    return p;
}

SDL_Texture* TextureCache::texture(Picture& p) {
    if (!p.texture && p.source) {
        p.texture.reset(SDL_CreateTextureFromSurface(m_renderer, p.source.get()));
        if (p.texture) {
            SDL_SetTextureBlendMode(p.texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(p.texture.get(), SDL_ScaleModeLinear);
            // Reached only once the texture exists: if its creation fails the source stays, and
            // the next call tries again.
            if (p.derived) p.source.reset();
        }
    }
    return p.texture.get();
}

std::size_t TextureCache::bytes() const {
    std::size_t n = 0;
    for (const auto& [key, p] : m_pictures) n += pictureBytes(p);
    return n;
}

// Both maps go together. Were the owners kept, use() would find the key already held, skip the
// count and leave the new picture at zero refs, open to erasure while its object still lives.
void TextureCache::clear() {
    m_pictures.clear();
    m_owners.clear();
}

// Matches the path anywhere in the key. Entries stay in the map with their refs, so owners still
// hold them, and ready() is false until they are filled again.
void TextureCache::remakeFrom(const std::string& path) {
    for (auto& [key, p] : m_pictures) {
        if (key.find(path) == std::string::npos) continue;
        p.texture.reset();
        p.source.reset();
    }
}

void TextureCache::dropUndrawn() {
    // Small pictures of objects still alive (the rows, titles and icons of a screen one goes back
    // to) stay, the most recently drawn first, within a few megabytes: going back shows them at
    // once instead of rasterising each text again on the fade's first frame.
    std::vector<Picture*> undrawn;
    // After endFrame() has closed frame 10, m_frame is 11: a picture stamped 10 was just drawn and
    // one stamped 9 was not.
    for (auto& [key, p] : m_pictures)
        if (p.lastUsed + 1 < m_frame) undrawn.push_back(&p);
    std::sort(undrawn.begin(), undrawn.end(), [](const Picture* a, const Picture* b) { return a->lastUsed > b->lastUsed; });
    std::size_t kept = 0;
    for (Picture* p : undrawn) {
        const std::size_t b = pictureBytes(*p);
        // One that does not fit is passed over without ending the loop, so a smaller, older one
        // can still use the room left.
        if (p->refs > 0 && b <= kSmallPicture && kept + b <= kKeptUndrawn) {
            kept += b;
            continue;
        }
        p->texture.reset();
        p->source.reset();
    }
    // Erasing waits until here because `undrawn` points into the map.
    std::erase_if(m_pictures, [this](const auto& kv) { return kv.second.refs <= 0 && kv.second.lastUsed + 1 < m_frame; });
}

void TextureCache::endFrame() {
    m_madeThisFrame = 0;
    // Sweeps when the count reaches 30, 60 and so on, or once 12 MiB is new: two 1920 x 1080
    // pictures, about 8.3 million bytes each, are enough.
    if (++m_frame % kSweepEvery == 0 || m_addedSinceSweep >= kSweepAfterBytes) sweep();
}

void TextureCache::sweep() {
    m_addedSinceSweep = 0;
    for (auto it = m_owners.begin(); it != m_owners.end();) {
        auto o = it->second.object.lock();
        if (o && !o->isRemoved()) {
            ++it;
            continue;
        }
        // A dead or removed owner gives back its references first, so that the erase after this
        // loop can take pictures it alone used.
        for (const std::string& key : it->second.keys)
            if (auto p = m_pictures.find(key); p != m_pictures.end()) --p->second.refs;
        it = m_owners.erase(it);
    }
    // Stamped 10, an unreferenced picture goes at the first sweep with m_frame at 13 or more.
    std::erase_if(m_pictures, [this](const auto& kv) { return kv.second.refs <= 0 && kv.second.lastUsed + 2 < m_frame; });

    std::size_t total = bytes();
    if (total <= budget) return;
    std::vector<Picture*> byAge;
    for (auto& [key, p] : m_pictures)
        if ((p.texture || p.source) && p.lastUsed < m_frame) byAge.push_back(&p);
    std::sort(byAge.begin(), byAge.end(), [](const Picture* a, const Picture* b) { return a->lastUsed < b->lastUsed; });
    for (Picture* p : byAge) {
        // Once over 48 MiB, eviction runs oldest first down to 36 MiB, which leaves room for new
        // pictures before it is needed again. Referenced pictures can lose their pixels too, but
        // their entries and counts remain.
        if (total <= budget * 3 / 4) break;
        total -= pictureBytes(*p);
        p->texture.reset();
        p->source.reset();  // made again from the object when it is next drawn
    }
}

}  // namespace engine
