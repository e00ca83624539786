#pragma once
// The renderer's pictures: each is a CPU picture (its source) and, once drawn, a texture made
// from it. Pictures are shared by key among every object that looks the same. Each object uses up
// to three of them (slots): its base picture, a copy scaled to its size on screen, and a copy with
// its colour baked in, so that tinted objects are blitted without per-pixel colour modulation,
// which SDL's software blitters do several times slower than a plain blend. Alpha is never baked:
// a fade would leave a full-size copy behind for every step it was drawn at.
//
// A derived copy (scaled or tinted) keeps only its texture once that is made; it is derived again
// from the base picture if it is ever needed anew. A picture no live object uses any more is freed
// a couple of frames after its last use; over the memory budget the longest-unused ones are freed
// too and made again when next drawn.

#include "engine/color.h"
#include "engine/display_object.h"
#include "engine/sdl_handles.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class TextureCache {
public:
    enum class Slot { Base, Scaled, Baked, Count };

    struct Picture {
        std::string key;
        SurfacePtr source;
        TexturePtr texture;
        int w = 0, h = 0;
        Box box;              // for shape rasters: the local area the picture covers
        bool opaque = false;  // every pixel opaque: an upright copy needs no blending
        SDL_Rect core{};      // else, when set: the opaque part, every pixel around it clear (the
                              // picture of a shape on whole pixels), drawn as a plain copy
        bool derived = false; // made again at will (a raster, a scaled or tinted copy): its source
                              // goes once the texture is made
        int refs = 0;
        std::uint64_t lastUsed = 0;
    };

    // What the renderer remembers about one object between frames.
    struct OwnerState {
        std::weak_ptr<const DisplayObject> object;
        std::string keys[static_cast<int>(Slot::Count)];
        std::uint64_t version = 0;  // content version the base key was made for
        double scale = 0;
        int lastW = 0, lastH = 0;   // pixel size drawn last time (0: not upright)
        bool modulated = false;
        Color lastMod;
        int lastOpacity = -1;       // of an image or shape, drawn last time (-1: not yet)
        int heldOpacity = 255;      // painted into the shape's raster held
        bool textColoured = false;  // a text drawn last time in a steady look of its own
        Color lastTextColor;
    };

    explicit TextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
    void setRenderer(SDL_Renderer* renderer);  // drops everything made for the old one

    OwnerState& owner(const DisplayObject& object);
    // The picture under `key` for the object's slot; it may have no source yet.
    Picture& use(const DisplayObject& object, Slot slot, const std::string& key);
    // The object no longer uses a picture in that slot.
    void release(const DisplayObject& object, Slot slot);
    // Gives a picture its source; the texture is made when first needed.
    Picture& fill(Picture& picture, SurfacePtr source);
    // The same for a copy derived from another picture (see above).
    Picture& fillDerived(Picture& picture, SurfacePtr source);
    // A derived picture made straight into a texture (no source is ever kept).
    Picture& fillTexture(Picture& picture, TexturePtr texture, int w, int h, bool opaque = false);
    SDL_Renderer* renderer() const { return m_renderer; }
    // Whether the picture has something to draw (a source, or the texture made from one).
    static bool ready(const Picture& p) { return p.source || p.texture; }
    // The picture's texture, made from its source if needed; null when it has none.
    SDL_Texture* texture(Picture& picture);

    void endFrame();
    // Pictures given a source or a texture since the frame began.
    int madeThisFrame() const { return m_madeThisFrame; }
    // Lets go of the pictures the last frame did not draw (screens left behind, popups closed),
    // but for the small ones of objects still alive, up to kKeptUndrawn bytes; each is made again
    // should it be drawn again.
    void dropUndrawn();
    static constexpr std::size_t kSmallPicture = 512u << 10;
    static constexpr std::size_t kKeptUndrawn = 2u << 20;
    void clear();
    // The pictures made from a file that changed (their keys name it) are made again when next
    // drawn, as if evicted.
    void remakeFrom(const std::string& path);
    std::size_t bytes() const;
    // Bytes of pictures kept at most while still in use, before the longest-unused are dropped.
    static constexpr std::size_t budget = 48u << 20;
    std::size_t size() const { return m_pictures.size(); }

private:
    void sweep();

    SDL_Renderer* m_renderer;
    std::unordered_map<std::string, Picture> m_pictures;
    std::unordered_map<std::uint64_t, OwnerState> m_owners;
    std::uint64_t m_frame = 0;
    std::size_t m_addedSinceSweep = 0;  // bytes of sources given since the last sweep
    int m_madeThisFrame = 0;
};

// A copy of (part of) a picture with every pixel's colour multiplied by `mod` (alpha included).
SurfacePtr modulatedCopy(const SDL_Surface& source, const SDL_Rect* part, const Color& mod);
// Multiplies every pixel's alpha by `opacity` / 255, in place.
void scaleAlpha(SDL_Surface& picture, Uint8 opacity);
// Part of a picture scaled (linear filtering) straight into a new w x h texture, its alpha times
// `opacity` / 255. Null if the renderer makes no texture.
TexturePtr scaledTexture(SDL_Renderer* renderer, const SDL_Surface& picture, const SDL_Rect& part, int w, int h,
                         Uint8 opacity);
// White glyphs on transparent (a text's picture) written straight into a new texture in `look`:
// its colour, and its opacity times each glyph pixel's. Null if the renderer makes no texture.
TexturePtr glyphTexture(SDL_Renderer* renderer, const SDL_Surface& glyphs, const Color& look);

}  // namespace engine
