// How each kind of display object reaches the screen: the tree walk, the pictures each kind is
// drawn from, and the blit itself.
#include "engine/image.h"
#include "engine/pixel_memory.h"
#include "engine/raster.h"
#include "engine/renderer.h"
#include "engine/shapes.h"
#include "engine/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>

namespace engine {
namespace {

// The picture is laid out in the shape's local box, which the anchor moves: shapes that look alike
// share a picture only when they are anchored alike.
std::string shapeKey(const Shape& s, double scale) {
    std::string key = fmt::format("shape|{}|{:.4f}|{:.4f}|{}|{:.4f}|{:.4f},{:.4f},{:.4f},{:.4f}|{:.5f}|a{:.4f},{:.4f}",
                                  static_cast<int>(s.kind()), s.width(), s.height(), s.fill().key(),
                                  s.strokeWidth(), s.strokeColor().r, s.strokeColor().g, s.strokeColor().b,
                                  s.strokeColor().a, scale, s.anchorX(), s.anchorY());
    if (s.kind() == ObjectKind::RoundedRect)
        key += fmt::format("|r{:.4f}", static_cast<const RoundedRect&>(s).cornerRadius());
    if (s.kind() == ObjectKind::Line)
        for (const Point& p : static_cast<const Line&>(s).points()) key += fmt::format("|{:.3f},{:.3f}", p.x, p.y);
    return key;
}

bool upright(const Affine& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

// A screen-sized gradient takes milliseconds to rasterise: worth a worker thread, so that the
// frame that first shows it (a fade into a new screen) is not late. Only plain and rounded
// rectangles without pictures in their fill, which need nothing from the main thread.
constexpr double kOffFramePixels = 512.0 * 1024;

// A steady opacity is painted into a picture that is made anyway (a shape's raster, an image's
// copy at its size on screen): SDL blends a picture at a given opacity several times slower than
// one that carries it. While it changes (a fade) the picture stays opaque and is blended at the
// frame's opacity, so no step of it leaves a picture behind. Gives the opacity to paint.
Uint8 opacityToPaint(TextureCache::OwnerState& o, Uint8 opacity) {
    const bool steady = o.lastOpacity < 0 || o.lastOpacity == opacity;
    o.lastOpacity = opacity;
    return steady ? opacity : 255;
}

std::shared_ptr<Shape> detachedCopy(const Shape& s) {
    std::shared_ptr<Shape> copy;
    if (s.kind() == ObjectKind::Rect)
        copy = std::make_shared<Rect>(s.width(), s.height());
    else if (s.kind() == ObjectKind::RoundedRect)
        copy = std::make_shared<RoundedRect>(s.width(), s.height(), static_cast<const RoundedRect&>(s).cornerRadius());
    else
        return nullptr;
    copy->setAnchor(s.anchorX(), s.anchorY());
    copy->setFill(s.fill());
    copy->setStroke(s.strokeWidth(), s.strokeColor());
    return copy;
}

// What making a text's, a shape's or an image's picture costs, roughly, by its pixels (measured
// on this renderer): a fixed part for the font or the setup, and the pixels themselves.
double textCostMs(double pixels) { return 0.15 + pixels * 6.5e-6; }
double shapeCostMs(double pixels) { return 0.05 + pixels * 1.1e-5; }
double imageCostMs(double pixels) { return 0.05 + pixels * 7e-6; }  // a copy at its size on screen
double textureCostMs(double pixels) { return pixels * 1.5e-6; }     // a finished picture put on a texture

bool isWhite(const Color& c) { return c.r >= 1 && c.g >= 1 && c.b >= 1 && c.a >= 1; }

}  // namespace

bool Renderer::waitsForNextFadeFrame(double costMs) {
    // Under a fade's first frames the new screen barely shows: its texts, shapes and images are
    // made a few at a time over those frames rather than all on the first (a picture of the
    // screen, or of the scene going, waits for none).
    if ((m_decodeOffFrame || m_spreadUnderFade) && m_fadeUnder && m_compositeDepth == 0 && m_pictureMsMade > 0 &&
        m_pictureMsMade + costMs > kPictureMsPerFadeFrame) {
        m_incomplete = true;  // drawn again next frame
        return true;
    }
    m_pictureMsMade += costMs;
    return false;
}

void Renderer::drawTree(const DisplayObject& object, const Affine& parent, double alpha, const Box& clip) {
    if (!object.isVisible()) return;
    const double a = alpha * object.alpha();
    if (toByte(a) == 0) return;  // nothing of it would reach the screen
    const Affine m = parent * object.localTransform();
    if (object.kind() == ObjectKind::Group) {
        const auto& group = static_cast<const Group&>(object);
        if (group.isComposited()) {
            drawComposite(group, m, a, clip);
            return;
        }
        if (!group.clip()) {
            for (const auto& child : group.children()) drawTree(*child, m, a, clip);
            return;
        }
        // Whole device pixels, so that clipped areas side by side neither overlap nor leave a seam.
        const Box b = m.map(*group.clip());
        const Box inner{std::round(std::max(b.left, clip.left)), std::round(std::max(b.top, clip.top)),
                        std::round(std::min(b.right, clip.right)), std::round(std::min(b.bottom, clip.bottom))};
        if (inner.empty()) return;
        SDL_Rect outer{};
        const bool nested = SDL_RenderIsClipEnabled(m_renderer);
        if (nested) SDL_RenderGetClipRect(m_renderer, &outer);
        const SDL_Rect r{static_cast<int>(inner.left), static_cast<int>(inner.top), static_cast<int>(inner.width()),
                         static_cast<int>(inner.height())};
        SDL_RenderSetClipRect(m_renderer, &r);
        for (const auto& child : group.children()) drawTree(*child, m, a, inner);
        SDL_RenderSetClipRect(m_renderer, nested ? &outer : nullptr);
        return;
    }
    drawItem(object, m, a, clip);
}

void Renderer::drawItem(const DisplayObject& object, const Affine& m, double alpha, const Box& clip) {
    if (!m.map(object.localBox()).intersects(clip) && object.kind() != ObjectKind::Line) return;
    switch (object.kind()) {
        case ObjectKind::Group: return;
        case ObjectKind::Rect:
        case ObjectKind::RoundedRect:
        case ObjectKind::Circle:
        case ObjectKind::Line: drawShape(object, m, alpha, clip); return;
        case ObjectKind::Text: drawText(object, m, alpha, clip); return;
        case ObjectKind::Image: {
            const auto& image = static_cast<const Image&>(object);
            drawImage(object, image.path(), nullptr, image.tint(), m, alpha, clip);
            return;
        }
        case ObjectKind::SheetFrame: {
            const auto& f = static_cast<const SheetFrame&>(object);
            if (f.frame() >= f.sheet().frameCount()) return;
            const PixelRect& p = f.sheet().frame(f.frame());
            const SDL_Rect part{p.x, p.y, p.w, p.h};
            drawImage(object, f.sheet().path(), &part, f.tint(), m, alpha, clip);
            return;
        }
    }
}

void Renderer::drawShape(const DisplayObject& object, const Affine& m, double alpha, const Box& clip) {
    const auto& shape = static_cast<const Shape&>(object);
    const SolidFill* solid = shape.fill().asSolid();
    if (shape.kind() == ObjectKind::Rect && solid && shape.strokeWidth() <= 0 && m.b == 0 && m.c == 0) {
        const Box box = m.map(shape.localBox());  // an upright plain rectangle needs no picture
        const SDL_FRect r{static_cast<float>(box.left), static_cast<float>(box.top), static_cast<float>(box.width()),
                          static_cast<float>(box.height())};
        // An opaque fill is a plain store: the software blender would spend several times longer
        // working each pixel out to the same value.
        const Uint8 a = toByte(solid->color.a * alpha);
        SDL_SetRenderDrawBlendMode(m_renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_renderer, toByte(solid->color.r), toByte(solid->color.g), toByte(solid->color.b), a);
        SDL_RenderFillRectF(m_renderer, &r);
        return;
    }
    TextureCache::OwnerState& o = m_cache.owner(object);
    const Uint8 inRaster = opacityToPaint(o, toByte(alpha));
    const std::string& held = o.keys[static_cast<int>(Slot::Base)];
    const bool known = !held.empty() && o.version == object.contentVersion() && o.scale == m_scale &&
                       o.heldOpacity == inRaster;
    const std::string key =
        known ? held : shapeKey(shape, m_scale) + (inRaster < 255 ? fmt::format("|o{}", inRaster) : std::string());
    o.version = object.contentVersion();
    o.scale = m_scale;
    o.heldOpacity = inRaster;
    Picture& p = m_cache.use(object, Slot::Base, key);
    if (!TextureCache::ready(p)) {
        // Shapes are never tinted, so once on a texture their raster is not needed: made again
        // should the texture ever go.
        Raster raster;
        auto pending = m_rasters.find(key);
        const bool big = shape.width() * shape.height() * m_scale * m_scale >= kOffFramePixels;
        if (pending == m_rasters.end() && m_decodeOffFrame && big && !shape.fill().asImage()) {
            if (std::shared_ptr<Shape> copy = detachedCopy(shape)) {
                m_rasters.emplace(key, std::async(std::launch::async, [copy, scale = m_scale, &images = m_images, inRaster] {
                                      Raster r = rasterizeShape(*copy, scale, images);
                                      if (r.surface && inRaster < 255) scaleAlpha(*r.surface, inRaster);
                                      // The texture it goes into comes next, on the frame.
                                      if (r.surface) warmPixelBlock(r.surface->w, r.surface->h);
                                      return r;
                                  }));
                m_incomplete = true;  // drawn on a later frame
                return;
            }
        }
        if (pending != m_rasters.end()) {
            // A picture of the screen waits for it; a frame goes on without it until it is done.
            if (m_decodeOffFrame && pending->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                m_incomplete = true;
                return;
            }
            // Done: what is left is putting it on a texture (copying megabytes), which under a
            // fade takes its turn with the other pictures of the frame.
            if (waitsForNextFadeFrame(textureCostMs(shape.width() * shape.height() * m_scale * m_scale))) return;
            raster = pending->second.get();
            m_rasters.erase(pending);
        } else {
            if (waitsForNextFadeFrame(shapeCostMs(shape.width() * shape.height() * m_scale * m_scale))) return;
            raster = rasterizeShape(shape, m_scale, m_images);
            if (raster.surface && inRaster < 255) scaleAlpha(*raster.surface, inRaster);
        }
        if (!raster.surface) return;
        m_cache.fillDerived(p, std::move(raster.surface)).box = raster.box;
    }
    drawPicture(object, p, nullptr, p.box, m, clip, Color{1, 1, 1, inRaster < 255 ? 1 : alpha});
}

void Renderer::drawText(const DisplayObject& object, const Affine& m, double alpha, const Box& clip) {
    const auto& text = static_cast<const Text&>(object);
    const TextLayout& layout = text.layout();
    if (layout.lines.empty()) return;
    const Box box = text.localBox();
    const double slack = box.width() - layout.width;
    const double left = box.left + (text.align() == TextAlign::Left     ? 0
                                    : text.align() == TextAlign::Center ? slack / 2
                                                                        : slack);
    const Box local = Box::fromSize(left, box.top, layout.width, layout.height);
    if (!m.map(local).intersects(clip)) return;
    const Color& c = text.color();
    const Color look{c.r, c.g, c.b, c.a * alpha};
    if (toByte(look.a) == 0) return;

    // The glyphs are rasterised once, white, for every text laid out alike (a quote and its
    // shadow share them). A steady look is written from them straight into a texture of its own,
    // which also spares SDL's slow modulating blit; only while the look changes (a colour tween,
    // a fade) are the white glyphs modulated on the fly, so no step of it leaves a picture behind.
    Picture& glyphs = m_cache.use(object, Slot::Base, fmt::format("text|{}", layout.serial));
    if (!TextureCache::ready(glyphs)) {
        if (waitsForNextFadeFrame(textCostMs(layout.width * layout.height * m_scale * m_scale))) return;
        SurfacePtr picture = text.rasterize();
        if (!picture) return;
        m_cache.fill(glyphs, std::move(picture));
    }
    TextureCache::OwnerState& o = m_cache.owner(object);
    const bool steady = !o.textColoured || o.lastTextColor == look;
    o.textColoured = true;
    o.lastTextColor = look;
    Picture* drawn = &glyphs;
    Color mod = look;
    if (steady && isWhite(look)) {
        mod = Color{1, 1, 1, 1};
        m_cache.release(object, Slot::Baked);
    } else if (steady && glyphs.source) {
        Picture& own = m_cache.use(object, Slot::Baked,
                                   fmt::format("{}|{},{},{},{}", glyphs.key, toByte(look.r), toByte(look.g),
                                               toByte(look.b), toByte(look.a)));
        if (!TextureCache::ready(own))
            m_cache.fillTexture(own, glyphTexture(m_cache.renderer(), *glyphs.source, look), glyphs.w, glyphs.h);
        if (TextureCache::ready(own)) {
            drawn = &own;
            mod = Color{1, 1, 1, 1};
        }
    } else {
        m_cache.release(object, Slot::Baked);
    }
    SDL_Texture* texture = m_cache.texture(*drawn);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, toByte(mod.r), toByte(mod.g), toByte(mod.b));
    blit(texture, *drawn, nullptr, local, m, toByte(mod.a));
}

void Renderer::drawImage(const DisplayObject& object, const std::string& path, const SDL_Rect* frame, const Color& tint,
                         const Affine& m, double alpha, const Box& clip) {
    const Box box = object.localBox();
    Picture* p = &m_cache.use(object, Slot::Base, "img|" + path);
    if (!p->source) {
        bool pending = false;
        SurfacePtr source = m_decodeOffFrame ? m_images.loadOrRequest(path, pending) : m_images.load(path);
        if (!source) {
            m_incomplete = m_incomplete || pending;
            // Its copy at its size on screen comes with the decode.
            if (pending && upright(m) && m_warmedFor.insert(path).second)
                warmAhead(static_cast<int>(std::lround(box.width() * m.a)), static_cast<int>(std::lround(box.height() * m.d)));
            return;
        }
        m_warmedFor.erase(path);
        m_cache.fill(*p, std::move(source));
    }
    const SDL_Rect* part = frame;
    // Scaling a big picture on every frame is what costs most in software, so an upright image is
    // drawn from a copy made at its size on screen; only while its size changes from one drawing
    // to the next (an animation) is it scaled on the fly instead.
    TextureCache::OwnerState& o = m_cache.owner(object);
    const int pw = static_cast<int>(std::lround(box.width() * m.a));
    const int ph = static_cast<int>(std::lround(box.height() * m.d));
    const int sw = frame ? frame->w : p->w, sh = frame ? frame->h : p->h;
    const bool steady = o.lastW == 0 || (pw == o.lastW && ph == o.lastH);
    const Uint8 paint = opacityToPaint(o, toByte(tint.a * alpha));
    Uint8 inCopy = 255;
    if (upright(m) && pw > 0 && ph > 0 && (pw != sw || ph != sh) && steady) {
        inCopy = paint;
        const std::string key = fmt::format("{}|{},{},{},{}@{}x{}|a{}", p->key, frame ? frame->x : 0,
                                            frame ? frame->y : 0, sw, sh, pw, ph, inCopy);
        Picture& scaled = m_cache.use(object, Slot::Scaled, key);
        if (!TextureCache::ready(scaled)) {
            if (waitsForNextFadeFrame(imageCostMs(static_cast<double>(pw) * ph))) return;
            const SDL_Rect whole{0, 0, p->w, p->h};
            const SDL_Rect& from = frame ? *frame : whole;
            // A photo's copy is scaled straight into its texture: no second picture of megabytes
            // to make and copy on the frame that first shows it. (A tinted one is tinted from the
            // copy, which it needs in memory.)
            if (isWhite(Color{tint.r, tint.g, tint.b, 1}) && static_cast<double>(pw) * ph >= kOffFramePixels / 2) {
                const bool opaque = p->opaque && inCopy == 255;
                m_cache.fillTexture(scaled, scaledTexture(m_cache.renderer(), *p->source, from, pw, ph, inCopy), pw, ph,
                                    opaque);
            } else {
                SurfacePtr copy = newArgbSurface(pw, ph);
                if (copy && SDL_SoftStretchLinear(p->source.get(), &from, copy.get(), nullptr) == 0) {
                    if (inCopy < 255) scaleAlpha(*copy, inCopy);
                    m_cache.fillDerived(scaled, std::move(copy));
                }
            }
        }
        if (TextureCache::ready(scaled)) {
            p = &scaled;
            part = nullptr;
        } else {
            inCopy = 255;
        }
    } else {
        m_cache.release(object, Slot::Scaled);  // scaled on the fly while its size changes
    }
    o.lastW = upright(m) ? pw : 0;
    o.lastH = upright(m) ? ph : 0;
    drawPicture(object, *p, part, box, m, clip, Color{tint.r, tint.g, tint.b, inCopy < 255 ? 1 : tint.a * alpha});
}

void Renderer::drawPicture(const DisplayObject& object, Picture& picture, const SDL_Rect* part, const Box& local,
                           const Affine& m, const Box& clip, Color mod) {
    if (!m.map(local).intersects(clip)) return;
    Picture* drawn = &picture;
    TextureCache::OwnerState& o = m_cache.owner(object);
    const Color tint{mod.r, mod.g, mod.b, 1};
    if (!isWhite(tint)) {
        // A steady colour is baked into a copy: SDL blends that several times faster than it
        // modulates every pixel. While it changes (a colour tween) it is applied on the fly.
        const bool steady = !o.modulated || o.lastMod == tint;
        o.modulated = true;
        o.lastMod = tint;
        if (steady && picture.source) {
            const std::string key = fmt::format("{}|{},{},{},{}|tint{},{},{}", picture.key, part ? part->x : 0,
                                                part ? part->y : 0, part ? part->w : 0, part ? part->h : 0,
                                                toByte(tint.r), toByte(tint.g), toByte(tint.b));
            Picture& baked = m_cache.use(object, Slot::Baked, key);
            if (!TextureCache::ready(baked)) m_cache.fillDerived(baked, modulatedCopy(*picture.source, part, tint));
            if (TextureCache::ready(baked)) {
                drawn = &baked;
                part = nullptr;
                mod = Color{1, 1, 1, mod.a};
            }
        } else {
            m_cache.release(object, Slot::Baked);
        }
    } else {
        o.modulated = false;
        m_cache.release(object, Slot::Baked);
    }
    SDL_Texture* texture = m_cache.texture(*drawn);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, toByte(mod.r), toByte(mod.g), toByte(mod.b));
    blit(texture, *drawn, part, local, m, toByte(mod.a));
}

void Renderer::blit(SDL_Texture* texture, const Picture& picture, const SDL_Rect* part, const Box& local,
                    const Affine& m, Uint8 alpha) {
    SDL_SetTextureAlphaMod(texture, alpha);
    if (upright(m)) {
        const double x = m.a * local.left + m.tx, y = m.d * local.top + m.ty;
        const double w = local.width() * m.a, h = local.height() * m.d;
        const int sw = part ? part->w : picture.w, sh = part ? part->h : picture.h;
        // A copy at the picture's own size is a plain blit; keep it one by snapping to whole pixels.
        const bool oneToOne = std::abs(w - sw) <= 0.5 + 1e-6 && std::abs(h - sh) <= 0.5 + 1e-6;
        const SDL_FRect dst = oneToOne ? SDL_FRect{static_cast<float>(std::lround(x)), static_cast<float>(std::lround(y)),
                                                   static_cast<float>(sw), static_cast<float>(sh)}
                                       : SDL_FRect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                                   static_cast<float>(h)};
        if (!part && alpha == 255 && picture.core.w > 0) {
            // Only the opaque core reaches the screen, and as a plain copy.
            const SDL_Rect& k = picture.core;
            const float fx = dst.w / static_cast<float>(sw), fy = dst.h / static_cast<float>(sh);
            const SDL_FRect core{dst.x + k.x * fx, dst.y + k.y * fy, k.w * fx, k.h * fy};
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            SDL_RenderCopyF(m_renderer, texture, &k, &core);
            return;
        }
        SDL_SetTextureBlendMode(texture, picture.opaque && alpha == 255 && !part ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(m_renderer, texture, part, &dst);
        return;
    }
    if (std::abs(m.determinant()) <= 1e-12) return;
    // Turned or mirrored: two textured triangles over the box's corners. SDL's software renderer
    // turns a copy pixel by pixel through a rotated intermediate picture, several times slower.
    Uint8 r = 255, g = 255, b = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    const SDL_Color color{r, g, b, alpha};
    const int tw = part ? part->w : picture.w, th = part ? part->h : picture.h;
    const float u0 = part ? static_cast<float>(part->x) / static_cast<float>(picture.w) : 0.0f;
    const float v0 = part ? static_cast<float>(part->y) / static_cast<float>(picture.h) : 0.0f;
    const float u1 = u0 + static_cast<float>(tw) / static_cast<float>(picture.w);
    const float v1 = v0 + static_cast<float>(th) / static_cast<float>(picture.h);
    const auto vertex = [&](double x, double y, float u, float v) {
        const Point p = m.apply({x, y});
        return SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, color, {u, v}};
    };
    const SDL_Vertex corners[4] = {vertex(local.left, local.top, u0, v0), vertex(local.right, local.top, u1, v0),
                                   vertex(local.right, local.bottom, u1, v1), vertex(local.left, local.bottom, u0, v1)};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_renderer, texture, corners, 4, order, 6);
}

}  // namespace engine
