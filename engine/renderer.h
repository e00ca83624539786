#pragma once
// Composites the display tree with SDL_Renderer, into a window or into a software surface that
// needs no display at all (headless; frames are byte-identical run after run).
//
// Shapes and texts are rasterised once into pictures (TextureCache), shared by every object that
// looks the same and reused until they change; each frame only composites them with alpha,
// rotation and scale. Groups with a clip box draw their children inside it only.
//
// Everything is drawn at the device's resolution (the stage's pixels per content unit); a window
// shows that frame scaled to its own size. Pictures of the screen, of an area or of one object are
// drawn offscreen at that same resolution, so they do not depend on the window's size.

#include "engine/color.h"
#include "engine/image_io.h"
#include "engine/image_library.h"
#include "engine/raster.h"
#include "engine/sdl_handles.h"
#include "engine/stage.h"
#include "engine/texture_cache.h"

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Renderer {
public:
    // A software renderer on a surface of w x h device pixels.
    static std::unique_ptr<Renderer> headless(int w, int h, ImageLibrary& images);
    // Takes ownership of a window's renderer; frames of w x h device pixels are scaled to the window.
    // A software renderer draws each frame into a picture of the screen at device pixels, exactly
    // as headless, and scales only that to the window.
    static std::unique_ptr<Renderer> forWindow(SDL_Renderer* renderer, int w, int h, ImageLibrary& images);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int width() const { return m_w; }
    int height() const { return m_h; }
    void resize(int w, int h);
    bool isHeadless() const { return static_cast<bool>(m_surface); }
    std::string backendName() const;

    // Draws a whole frame into the back buffer and clears the stage's dirty flag (or leaves it set
    // when an image was still being decoded, so that the next frame shows it).
    void drawFrame(Stage& stage);
    // Image files are decoded on a worker thread and drawn from the frame after (off by default:
    // a frame then shows every image it names, which tests rely on). Pictures of the screen wait
    // for the decodes either way.
    void setDecodeOffFrame(bool on) { m_decodeOffFrame = on; }
    // Under a fade, the new screen's pictures are made a few at a time over its first frames (on
    // with decoding off the frame; also without it, where there is no worker thread: a browser).
    void setSpreadUnderFade(bool on) { m_spreadUnderFade = on; }
    void present();
    // An image file changed (rewritten, or come at last where it was missing): what was drawn from
    // it, and the composited groups that may hold it, are drawn afresh on the next frame. The
    // image library is to forget the file first.
    void imageChanged(const std::string& path);
    // The screen is still: keeps only what its last frame drew.
    void settle() { m_cache.dropUndrawn(); }
    // Still for longer: the pictures of the screen go, those kept for the next fade and those of
    // composited groups (drawn afresh should they change), and the window's frame picture (made
    // again for the next frame; the window keeps showing the last one meanwhile).
    void dropSpares();
    // A touch or a key: the screen may change next. Memory for a picture of the screen is warmed
    // on a worker thread, so that a fade starting now makes its picture without faulting pages in.
    void prepareForChange();
    // Whether a picture of the screen is ready for the next cross-fade (for tests).
    bool hasSpareComposite() const { return !m_spareComposites.empty(); }

    // The whole screen as the stage looks now, device pixels; on the background given (opaque),
    // or transparent without one.
    SurfacePtr screenshot(Stage& stage, std::optional<Color> background = Color{0, 0, 0, 1});
    // One object (and its children) alone, cut to its bounds; transparent without a background.
    SurfacePtr renderObject(Stage& stage, const DisplayObject& object, std::optional<Color> background);

    std::size_t cachedPictures() const { return m_cache.size(); }
    // Composited groups drawn in the last frame, and how often one was drawn afresh.
    std::size_t composites() const { return m_composites.size(); }
    std::uint64_t compositeRedraws() const { return m_compositeRedraws; }
    std::size_t cachedBytes() const { return m_cache.bytes(); }

private:
    using Picture = TextureCache::Picture;
    using Slot = TextureCache::Slot;

    Renderer(SDL_Renderer* renderer, SurfacePtr surface, int w, int h, ImageLibrary& images);

    void drawTree(const DisplayObject& object, const Affine& parent, double alpha, const Box& clip);
    void drawItem(const DisplayObject& object, const Affine& m, double alpha, const Box& clip);
    // A composited group: its picture of the screen, drawn afresh only when something below changed.
    void drawComposite(const Group& group, const Affine& m, double alpha, const Box& clip);
    void drawShape(const DisplayObject& object, const Affine& m, double alpha, const Box& clip);
    void drawText(const DisplayObject& object, const Affine& m, double alpha, const Box& clip);
    void drawImage(const DisplayObject& object, const std::string& path, const SDL_Rect* frame, const Color& tint,
                   const Affine& m, double alpha, const Box& clip);
    // Blits a picture (or part of it) over `local` with a colour and alpha multiplier.
    void drawPicture(const DisplayObject& object, Picture& picture, const SDL_Rect* part, const Box& local,
                     const Affine& m, const Box& clip, Color mod);
    void blit(SDL_Texture* texture, const Picture& picture, const SDL_Rect* part, const Box& local, const Affine& m,
              Uint8 alpha);
    SurfacePtr drawOffscreen(int w, int h, std::optional<Color> background, const std::function<void()>& draw);
    Affine screenView(const Stage& stage) const;

    SDL_Renderer* m_renderer;
    SurfacePtr m_surface;  // headless only
    TexturePtr m_frame;    // a software renderer's frame in a window
    bool m_windowFrame = false;
    int m_w, m_h;
    ImageLibrary& m_images;
    TextureCache m_cache;
    double m_scale = 1;  // device pixels per content unit of the frame being drawn

    struct Composite {
        TexturePtr texture;
        std::uint64_t version = 0;  // the group's subtree version the picture shows
        Affine m;
        double scale = 0;
        std::uint64_t frame = 0;  // last frame it was drawn in
    };
    std::unordered_map<std::uint64_t, Composite> m_composites;
    // Pictures of the screen from fades just ended, for the next one: making one costs 4-5 ms
    // (megabytes to map and clear), a third of the fade's first frame. One is made on a quiet
    // frame after the start, for the first; the one a fade leaves is kept for the next; both go
    // once the screen is still.
    std::vector<TexturePtr> m_spareComposites;
    bool m_wantSpare = true;
    TexturePtr newComposite() const;
    std::uint64_t m_frames = 0;
    std::uint64_t m_compositeRedraws = 0;
    bool m_decodeOffFrame = false;
    bool m_spreadUnderFade = false;
    // While a picture of the screen is made, every image is decoded before it is drawn, and every
    // picture made.
    struct WholePicture {
        explicit WholePicture(Renderer& r) : renderer(r), was(r.m_decodeOffFrame), spread(r.m_spreadUnderFade) {
            r.m_images.finishPending();
            r.m_decodeOffFrame = false;
            r.m_spreadUnderFade = false;
        }
        ~WholePicture() {
            renderer.m_decodeOffFrame = was;
            renderer.m_spreadUnderFade = spread;
        }
        Renderer& renderer;
        bool was, spread;
    };
    bool m_incomplete = false;  // the frame being drawn lacks an image still being decoded
    // A cross-fade runs: a scene is laid as one picture over the one coming.
    bool m_fadeUnder = false;
    int m_compositeDepth = 0;  // drawing into a composited group's picture
    // Texts and shapes rasterised in this frame, by their estimated cost; under a fade, those
    // beyond this wait for the next frame.
    double m_pictureMsMade = 0;
    static constexpr double kPictureMsPerFadeFrame = 2;
    // Whether a picture of that estimated cost waits for the next frame (else it is counted).
    bool waitsForNextFadeFrame(double costMs);
    // Big shapes (a screen's gradient) being rasterised on a worker thread, by picture key.
    std::unordered_map<std::string, std::future<Raster>> m_rasters;
    // Blocks of pixel memory being warmed on a worker thread for pictures about to be made.
    void warmAhead(int w, int h);
    std::vector<std::future<void>> m_warming;
    std::unordered_set<std::string> m_warmedFor;  // images being decoded, a block warmed for each
};

}  // namespace engine
