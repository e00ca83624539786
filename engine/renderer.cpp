/*
 * Draws a stage through an SDL renderer, either into a surface held in memory or into a window.
 * Each frame walks the object tree from the root with a view that maps content units to pixels;
 * composited groups are drawn once into a screen-sized texture, which is copied again until their
 * version, transform or scale changes. In a window with a software renderer the walk goes into an
 * intermediate frame texture, which present() then copies to the window, so drawFrame() must run
 * before present(). Textures, cached pictures and the warming threads' futures outlive a frame, so
 * each frame ends by trimming them.
 */
#include "engine/renderer.h"

#include "engine/pixel_memory.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

// The SDL renderer draws into the surface without owning it, so the Renderer takes both; its
// destructor body destroys the SDL renderer before the surface member is freed.
std::unique_ptr<Renderer> Renderer::headless(int w, int h, ImageLibrary& images) {
    SurfacePtr surface = newArgbSurface(w, h);
    if (!surface) return nullptr;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface.get());
    if (!r) return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(r, std::move(surface), w, h, images));
}

namespace {

// Null means drawing straight to the window: that is the answer for a renderer that isn't a
// software one, and also when the texture can't be made.
TexturePtr frameFor(SDL_Renderer* renderer, int w, int h) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    // Drawn at the window's scale, a software renderer would scale every picture on every frame.
    TexturePtr frame(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (frame) SDL_SetTextureScaleMode(frame.get(), SDL_ScaleModeLinear);
    return frame;
}

}  // namespace

// Takes over the SDL renderer, which the destructor destroys.
std::unique_ptr<Renderer> Renderer::forWindow(SDL_Renderer* renderer, int w, int h, ImageLibrary& images) {
    if (!renderer) return nullptr;
    SDL_RenderSetLogicalSize(renderer, w, h);
    std::unique_ptr<Renderer> r(new Renderer(renderer, nullptr, w, h, images));
    r->m_frame = frameFor(renderer, w, h);
    // Remembers that this window wants a frame, so that drawFrame() can make it again after
    // dropSpares() has let it go.
    r->m_windowFrame = static_cast<bool>(r->m_frame);
    return r;
}

Renderer::Renderer(SDL_Renderer* renderer, SurfacePtr surface, int w, int h, ImageLibrary& images)
    : m_renderer(renderer), m_surface(std::move(surface)), m_w(w), m_h(h), m_images(images), m_cache(renderer) {}

Renderer::~Renderer() {
    m_rasters.clear();  // waits for any still being made
    // A future from std::async waits for its thread when destroyed, so no warming thread outlives
    // the renderer.
    m_warming.clear();
    m_frame.reset();
    m_composites.clear();  // textures belong to the renderer and go first
    m_spareComposites.clear();
    m_cache.clear();
    SDL_DestroyRenderer(m_renderer);
}

std::string Renderer::backendName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m_renderer, &info);
    return info.name ? info.name : "unknown";
}

void Renderer::resize(int w, int h) {
    if (w == m_w && h == m_h) return;
    m_w = w;
    m_h = h;
    m_composites.clear();
    m_spareComposites.clear();
    // The cache's textures belong to the old SDL renderer, and that one draws into the old
    // surface, so they go in this order before the surface is replaced.
    if (m_surface) {
        m_cache.clear();
        SDL_DestroyRenderer(m_renderer);
        m_surface = newArgbSurface(w, h);
        m_renderer = SDL_CreateSoftwareRenderer(m_surface.get());
        m_cache.setRenderer(m_renderer);
    } else {
        SDL_RenderSetLogicalSize(m_renderer, w, h);
        if (m_windowFrame) m_frame = frameFor(m_renderer, w, h);
    }
}

// The right-hand factor applies first: with originX -10 and scale 2, content x 5 moves to 15 and
// lands on pixel 30.
Affine Renderer::screenView(const Stage& stage) const {
    const ContentArea& c = stage.content();
    return Affine::scale(c.scale, c.scale) * Affine::translate(-c.originX, -c.originY);
}

void Renderer::drawFrame(Stage& stage) {
    m_scale = stage.content().scale;
    if (m_windowFrame && !m_frame) m_frame = frameFor(m_renderer, m_w, m_h);
    // A null frame selects the default target, the window or the headless surface.
    SDL_SetRenderTarget(m_renderer, m_frame.get());
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    ++m_frames;
    m_incomplete = false;
    m_pictureMsMade = 0;
    const auto& scenes = stage.scenesLayer().children();
    m_fadeUnder = std::any_of(scenes.begin(), scenes.end(),
                              [](const auto& s) { return s->isVisible() && s->kind() == ObjectKind::Group &&
                                                         static_cast<const Group&>(*s).isComposited(); });
    drawTree(stage.root(), screenView(stage), 1, Box::fromSize(0, 0, m_w, m_h));
    stage.clearDirty();
    // Has to follow clearDirty(), or the request for another frame would be wiped out.
    if (m_incomplete) stage.markDirty();
    for (auto it = m_composites.begin(); it != m_composites.end();) {
        // Keeps composites used in this frame or the one before: at frame 10, one last used in 9
        // stays and one from 8 goes. The first texture dropped becomes the spare if there is none.
        if (it->second.frame + 1 >= m_frames) {
            ++it;
            continue;
        }
        if (it->second.texture && m_spareComposites.empty()) m_spareComposites.push_back(std::move(it->second.texture));
        it = m_composites.erase(it);
    }
    // The picture for the next fade, made on a frame that made no picture of its own (the first
    // frames of a screen make theirs).
    if (m_wantSpare && m_spareComposites.empty() && m_frames > 1 && !m_incomplete && m_rasters.empty() &&
        m_cache.madeThisFrame() == 0)
        if (TexturePtr t = newComposite()) m_spareComposites.push_back(std::move(t));
    if (!m_spareComposites.empty()) m_wantSpare = false;
    m_cache.endFrame();
    // Polls with a zero wait, since destroying an unfinished future would stall the frame until
    // its thread is done.
    std::erase_if(m_warming, [](const std::future<void>& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    expireWarmPixelBlocks(kWarmPixelBlockLifeMs);
}

void Renderer::dropSpares() {
    m_composites.clear();  // one still in use is drawn afresh should the screen change again
    m_spareComposites.clear();
    m_wantSpare = false;
    if (m_windowFrame) m_frame.reset();
}

void Renderer::imageChanged(const std::string& path) {
    m_cache.remakeFrom(path);
    // Version 0 marks a composite as stale, so drawComposite() paints it again while keeping its
    // texture.
    for (auto& [id, composite] : m_composites) composite.version = 0;
}

void Renderer::prepareForChange() {
    if (!m_spareComposites.empty()) return;
    // Four bytes a pixel: a 1920 x 1080 screen needs 8,294,400 bytes, and nothing more is warmed
    // if that much is already waiting.
    if (warmPixelBytes() < static_cast<std::size_t>(m_w) * static_cast<std::size_t>(m_h) * 4) warmAhead(m_w, m_h);
}

void Renderer::warmAhead(int w, int h) {
    if (!pixelBlocksHere()) return;
    // Smaller blocks come from the C library and gain nothing from warming; 1024 x 1024 is exactly
    // 4 MiB and still qualifies.
    if (static_cast<std::size_t>(w) * static_cast<std::size_t>(std::max(h, 0)) * 4 < kPixelBlockMin) return;
    // The future has to be stored: dropped here, it would block until the block is warm.
    m_warming.push_back(std::async(std::launch::async, [w, h] { warmPixelBlock(w, h); }));
}

// Fades the group as one picture: alpha is applied once to the finished texture, so overlapping
// children don't show through each other.
void Renderer::drawComposite(const Group& group, const Affine& m, double alpha, const Box& clip) {
    Composite& c = m_composites[group.id()];
    c.frame = m_frames;
    if (!c.texture && !m_spareComposites.empty()) {
        c.texture = std::move(m_spareComposites.back());
        m_spareComposites.pop_back();
        // The spare may still hold another group's pixels, so it must be redrawn before it is
        // shown.
        c.version = 0;
    }
    if (!c.texture) {
        c.texture = newComposite();
        c.version = 0;
    }
    if (!c.texture) {  // no target textures here: draw the group as any other
        // Here alpha goes to each child separately, so overlaps can show during a fade.
        for (const auto& child : group.children()) drawTree(*child, m, alpha, clip);
        return;
    }
    if (c.version != group.subtreeVersion() || !(c.m == m) || c.scale != m_scale) {
        SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
        SDL_SetRenderTarget(m_renderer, c.texture.get());
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        const Box screen = Box::fromSize(0, 0, m_w, m_h);
        // Cleared so that the flag tells about this group alone; the earlier value is merged back
        // below, which keeps the whole frame's answer right.
        const bool incompleteBefore = m_incomplete;
        m_incomplete = false;
        ++m_compositeDepth;
        // Drawn at full alpha and clipped to the screen rather than to the caller's clip, because
        // the texture is reused in later frames with other alphas.
        for (const auto& child : group.children()) drawTree(*child, m, 1, screen);
        --m_compositeDepth;
        SDL_SetRenderTarget(m_renderer, previous);
        // A picture still missing an image is drawn again next frame.
        c.version = m_incomplete ? 0 : group.subtreeVersion();
        m_incomplete = m_incomplete || incompleteBefore;
        c.m = m;
        c.scale = m_scale;
        ++m_compositeRedraws;
    }
    const Uint8 a = toByte(alpha);
    SDL_SetTextureColorMod(c.texture.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(c.texture.get(), a);
    // At full alpha the opaque picture simply replaces what is under it, which spares the blend.
    SDL_SetTextureBlendMode(c.texture.get(), a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(m_renderer, c.texture.get(), nullptr, nullptr);
}

TexturePtr Renderer::newComposite() const {
    // Scenes are opaque, so the picture needs no alpha channel, which also makes its blend the
    // cheap one in the software blitters.
    TexturePtr t(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, m_w, m_h));
    // Falls back to a format with alpha if the first is refused; if both fail the result is null
    // and drawComposite() draws the children directly.
    if (!t) t.reset(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_w, m_h));
    return t;
}

void Renderer::present() {
    // Headless, the surface itself is the result and there is no window to show it in.
    if (m_surface) return;
    if (m_frame) {
        // The window has to be the target again before the frame can be copied to it; the clear
        // also blackens any bars around the logical size.
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        SDL_SetTextureBlendMode(m_frame.get(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(m_renderer, m_frame.get(), nullptr, nullptr);
    }
    SDL_RenderPresent(m_renderer);
}

SurfacePtr Renderer::drawOffscreen(int w, int h, std::optional<Color> background, const std::function<void()>& draw) {
    SurfacePtr out = newArgbSurface(std::max(1, w), std::max(1, h));
    if (!out) return nullptr;
    TexturePtr target(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, out->w, out->h));
    if (!target) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, target.get());
    if (background)
        SDL_SetRenderDrawColor(m_renderer, toByte(background->r), toByte(background->g), toByte(background->b), 255);
    else
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderClear(m_renderer);
    draw();
    // Reads from the current target, so it must come before the previous one is restored.
    SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch);
    SDL_SetRenderTarget(m_renderer, previous);
    // Blending onto a transparent target leaves premultiplied colour behind.
    if (!background) unpremultiply(*out);
    return out;
}

SurfacePtr Renderer::screenshot(Stage& stage, std::optional<Color> background) {
    const WholePicture whole(*this);
    const bool black = background && background->r == 0 && background->g == 0 && background->b == 0;
    // Over black, a headless frame already is the screenshot. This path runs a full drawFrame(),
    // so it also counts a frame and clears the stage's dirty state; the surface is duplicated
    // because the next frame draws over it.
    if (m_surface && black) {
        drawFrame(stage);
        return adoptSurface(SDL_DuplicateSurface(m_surface.get()));
    }
    m_scale = stage.content().scale;
    const Affine view = screenView(stage);
    return drawOffscreen(m_w, m_h, background, [&] { drawTree(stage.root(), view, 1, Box::fromSize(0, 0, m_w, m_h)); });
}

SurfacePtr Renderer::renderObject(Stage& stage, const DisplayObject& object, std::optional<Color> background) {
    const WholePicture whole(*this);
    m_scale = stage.content().scale;
    const Affine parent = object.parent() ? object.parent()->contentTransform() : Affine{};
    const Box bounds = (parent * object.localTransform()).map(object.localBox());
    // The small allowance absorbs rounding noise: 100 units at scale 1.1 give 110.00000000000001,
    // which would otherwise round up to 111 and add an empty column.
    const int w = static_cast<int>(std::ceil(bounds.width() * m_scale - 1e-6));
    const int h = static_cast<int>(std::ceil(bounds.height() * m_scale - 1e-6));
    const Affine view = Affine::scale(m_scale, m_scale) * Affine::translate(-bounds.left, -bounds.top);
    // Only the parent's transform is passed, as drawTree() applies the object's own; the view puts
    // the top left of its bounds at pixel 0, 0.
    return drawOffscreen(w, h, background, [&] { drawTree(object, view * parent, 1, Box::fromSize(0, 0, w, h)); });
}

}  // namespace engine
