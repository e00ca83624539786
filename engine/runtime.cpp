/*
 * Hosts a running app on one thread: it opens the display, queues input, hands it to listeners,
 * scenes and text fields, and moves time on frame by frame. The post functions just append to a
 * queue; flush() empties it through dispatch(), and step() or stepReal() then moves the clock and
 * calls frame(). One clock drives timers, tweens and scenes, so holding it still while suspended
 * freezes them together. The stage's dirty flag links updating to drawing: it tells the idle trims
 * and the frame statistics whether the screen changed. create() is the way in, as the constructor
 * makes no renderer and openDisplay() has to succeed before a frame can be drawn.
 */
#include "engine/runtime.h"

#include "engine/pixel_memory.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Measures real elapsed time for the statistics, apart from m_clock, which in headless runs moves
// in fixed steps however long the work takes.
double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Stops at the first listener for which fn returns true; callers whose listeners cannot handle an
// event return false to reach them all. The ids come out of a std::map and are handed out in
// rising order, so listeners run in the order they were added. One added during the pass is first
// heard on the next.
template <class Map, class Fn>
void forEachListener(const Map& listeners, Fn&& fn) {
    // Listeners may add or remove listeners; call the ones present now, if still present.
    std::vector<ListenerId> ids;
    for (const auto& [id, l] : listeners) ids.push_back(id);
    for (ListenerId id : ids) {
        auto it = listeners.find(id);
        if (it == listeners.end()) continue;
        // A copy, so that a listener may remove itself: erasing the map entry would otherwise
        // destroy the function while it is still running.
        auto listener = it->second;
        if (fn(listener)) break;
    }
}

}  // namespace

bool hasRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL names no driver until its video subsystem is up, so asking too early gives false.
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    // Without a display SDL falls back to drawing nowhere; that counts only when asked for.
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    return wanted && name == wanted;
}

// On success the caller owes one SDL_QuitSubSystem for video; on failure that has been done
// already, or nothing was started.
Status initVideo() {
    // Without a Wayland session, asking for X11 alone keeps libwayland from complaining on stderr.
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Status::failure(std::string("no display: ") + SDL_GetError());
    if (!hasRealDisplay()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Status::failure("no display: SDL found only its offscreen video driver");
    }
    return Status::success();
}

namespace {

// The window shows the frame scaled in software, at a cost per window pixel: a window that fits
// the desktop takes the largest of a few plain steps, not the exact fit (0.96 of the phone costs
// nearly as much as the phone itself, ¾ about half).
double windowStep(double fit) {
    // The steps run from large to small, so the first that fits is the largest: a fit of 0.6 gives
    // 0.5. A fit below 0.25, say 0.2, matches none and is used as it is.
    for (double step : {1.0, 0.75, 0.5, 0.375, 0.25})
        if (step <= fit) return step;
    return fit;
}

}  // namespace

Status checkWindow() {
    const Status video = initVideo();
    if (!video.ok()) return video;
    SDL_Window* w = SDL_CreateWindow("velmora", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    // The error text is copied into the result here, before the clean-up below makes further SDL
    // calls that could replace it.
    const Status result = w ? Status::success() : Status::failure(std::string("cannot open a window: ") + SDL_GetError());
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return result;
}

std::unique_ptr<Runtime> Runtime::create(RuntimeOptions options, std::string* error) {
    keepFreedMemoryForReuse();
    usePixelMemory();
    std::unique_ptr<Runtime> rt(new Runtime(std::move(options)));
    const Status s = rt->openDisplay();
    if (!s.ok()) {
        // Returning drops the half-built runtime, and its destructor undoes as much as
        // openDisplay() got done, going by m_window and m_videoInit.
        if (error) *error = s.error;
        return nullptr;
    }
    rt->m_renderer->setDecodeOffFrame(rt->m_options.decodeImagesOffFrame);
    rt->m_renderer->setSpreadUnderFade(rt->m_options.spreadPicturesUnderFades);
    return rt;
}

// The order follows what each part needs: timers, tweens and scenes take the clock, the stage
// needs the device settled, the fonts need the stage's scale, and Accessibility is given the whole
// runtime, so it comes last. m_renderer is still null at this point.
Runtime::Runtime(RuntimeOptions options) : m_options(std::move(options)) {
    if (m_options.device.id.empty()) m_options.device = platform::deviceProfiles().front();
    m_timers = std::make_unique<Timers>(m_clock);
    m_tweens = std::make_unique<Tweens>(m_clock);
    const auto& root = m_options.resourceDir;
    std::vector<std::filesystem::path> fontDirs{root / "assets" / "fonts", root / "assets", root,
                                                "/usr/share/fonts/truetype/dejavu"};
    // Looked up before the next line moves the folder list away.
    const auto fallback = FontLibrary::findDefaultFont(fontDirs);
    m_fonts = std::make_shared<FontLibrary>(std::move(fontDirs), fallback);
    m_images = std::make_unique<ImageLibrary>(root);
    m_stage = std::make_unique<Stage>(ContentArea::forDevice(m_options.device, m_options.orientation));
    m_fonts->setPixelsPerUnit(m_stage->content().scale);
    m_scenes = std::make_unique<SceneManager>(*m_stage, m_clock);
    m_access = std::make_unique<Accessibility>(*this);
}

Runtime::~Runtime() {
    // The process ends: no callback may run into scenes (or their owners) that are going away.
    m_tweens->clear();
    // Timers and tweens are emptied first, then the parts that use the stage go. The renderer is
    // released before the window it draws into, and the window before the video subsystem.
    m_timers->cancelAll();
    m_access.reset();
    m_scenes.reset();
    m_renderer.reset();
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Status Runtime::openDisplay() {
    const ContentArea& c = m_stage->content();
    if (m_options.display == DisplayMode::Headless) {
        m_renderer = Renderer::headless(c.screenWidthPx, c.screenHeightPx, *m_images);
        return m_renderer ? Status::success() : Status::failure(std::string("cannot make a software renderer: ") + SDL_GetError());
    }
    const Status video = initVideo();
    if (!video.ok()) return video;
    // Set as soon as video is up, so that a failure further down still gets the subsystem shut by
    // the destructor.
    m_videoInit = true;
    double scale = m_options.windowScale;
    if (scale <= 0) {
        SDL_Rect usable{};
        // The fit leaves 8% of the desktop free in both directions and never exceeds device size.
        // A screen of 1080 x 2400 on a usable 1920 x 1040 gives 0.92 * 1040 / 2400 = 0.399, so the
        // step is 0.375 and the window 405 x 900. Where the desktop's size cannot be read, half
        // size is taken.
        scale = SDL_GetDisplayUsableBounds(0, &usable) == 0
                    ? windowStep(std::min({1.0, 0.92 * usable.h / c.screenHeightPx, 0.92 * usable.w / c.screenWidthPx}))
                    : 0.5;
        // Written back because fitWindow() starts from this value when the screen is turned.
        m_options.windowScale = scale;
    }
    // Asks for smooth (linear) scaling. SDL reads this hint when a texture is created, so it has
    // to be set before the renderer makes its first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    m_window = SDL_CreateWindow(m_options.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                static_cast<int>(std::lround(c.screenWidthPx * scale)),
                                static_cast<int>(std::lround(c.screenHeightPx * scale)), SDL_WINDOW_SHOWN);
    if (!m_window) return Status::failure(std::string("cannot open a window: ") + SDL_GetError());
#ifdef __EMSCRIPTEN__
    SDL_Renderer* r = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) r = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
#else
    // Every picture is made in software anyway: the window shows the frames the headless runs draw,
    // pixel for pixel, and spares the GL stack's memory (a GL renderer when no other is there).
    // The window's own frame buffer (X11 shared memory), not one SDL would show through GL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* r = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!r) r = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
#endif
    if (!r) return Status::failure(std::string("cannot make a renderer: ") + SDL_GetError());
    m_renderer = Renderer::forWindow(r, c.screenWidthPx, c.screenHeightPx, *m_images);
    return Status::success();
}

// The five kinds of listener share one id counter starting at 1, so an id is never in two maps and
// removeListener() needs no kind.
ListenerId Runtime::addSystemEventListener(SystemListener listener) {
    m_systemListeners[m_nextListener] = std::move(listener);
    return m_nextListener++;
}

ListenerId Runtime::addKeyListener(KeyListener listener) {
    m_keyListeners[m_nextListener] = std::move(listener);
    return m_nextListener++;
}

ListenerId Runtime::addSystemKeyListener(KeyListener listener) {
    m_systemKeyListeners[m_nextListener] = std::move(listener);
    return m_nextListener++;
}

ListenerId Runtime::addResizeListener(Listener listener) {
    m_resizeListeners[m_nextListener] = std::move(listener);
    return m_nextListener++;
}

ListenerId Runtime::addEnterFrameListener(Listener listener) {
    m_frameListeners[m_nextListener] = std::move(listener);
    return m_nextListener++;
}

// Erasing from the maps that lack the id does nothing, and so does an unknown id. It may be called
// from inside a listener, since forEachListener() looks ids up again before calling them.
void Runtime::removeListener(ListenerId id) {
    m_systemListeners.erase(id);
    m_keyListeners.erase(id);
    m_systemKeyListeners.erase(id);
    m_resizeListeners.erase(id);
    m_frameListeners.erase(id);
}

// Held weakly, so the runtime does not keep a field alive; once its owner lets go, typed text has
// no target and is dropped.
void Runtime::setTextInputTarget(std::weak_ptr<TextInputTarget> target) { m_textTarget = std::move(target); }

// The queue has no lock, so posting belongs on the loop's thread. An event posted by a listener
// during flush() joins the end and is still dispatched in that same flush.
void Runtime::postSystemEvent(SystemEvent event) { m_queue.emplace_back(std::move(event)); }
void Runtime::postKey(KeyEvent event) { m_queue.emplace_back(std::move(event)); }
void Runtime::postText(std::string utf8) { m_queue.emplace_back(TextInput{TextInput::Kind::Text, std::move(utf8)}); }
void Runtime::postSubmit() { m_queue.emplace_back(TextInput{TextInput::Kind::Submit, {}}); }
void Runtime::postDeleteBack() { m_queue.emplace_back(TextInput{TextInput::Kind::DeleteBack, {}}); }
void Runtime::postTouch(TouchPhase phase, double x, double y, int id) {
    m_queue.emplace_back(TouchInput{phase, x, y, id});
}

void Runtime::dispatchSystem(const SystemEvent& event) {
    // Resuming clears the flag before the listeners run and suspending sets it after them, so in
    // both cases they find the app running.
    if (event.type == SystemEventType::ApplicationResume) m_suspended = false;
    forEachListener(m_systemListeners, [&](const SystemListener& l) {
        l(event);
        return false;
    });
    if (event.type == SystemEventType::ApplicationSuspend) {
        m_suspended = true;
        if (m_renderer) m_renderer->dropSpares();
        if (m_images) m_images->releaseUnheld();
        releaseFreeMemory();  // in the background, as little as possible
    }
}

void Runtime::dispatch(Event& event) {
    if (auto* s = std::get_if<SystemEvent>(&event)) {
        dispatchSystem(*s);
    } else if (auto* k = std::get_if<KeyEvent>(&event)) {
        if (k->phase == KeyPhase::Down && m_renderer) m_renderer->prepareForChange();
        bool handled = false;
        // A key goes down a chain until something handles it: system listeners, then
        // accessibility, then the app's own listeners. Suspended, the accessibility step is left
        // out, but both sets of listeners still hear the key.
        forEachListener(m_systemKeyListeners, [&](const KeyListener& l) { return handled = l(*k); });
        if (!handled && !m_suspended) handled = m_access->onKey(*k);
        if (!handled) forEachListener(m_keyListeners, [&](const KeyListener& l) { return l(*k); });
    } else if (auto* t = std::get_if<TouchInput>(&event)) {
        if (t->phase == TouchPhase::Began && m_renderer) m_renderer->prepareForChange();
        m_stage->touch(t->phase, t->x, t->y, t->id, m_clock.now());
    } else if (auto* in = std::get_if<TextInput>(&event)) {
        // A key that pressed a control brought no text or submit for the field.
        const bool pressed = in->kind == TextInput::Kind::Submit ? m_access->takesSubmit()
                             : in->kind == TextInput::Kind::Text ? m_access->takesText(in->text)
                                                                 : false;
        // The locked pointer keeps the field alive through its callback, even if the callback
        // makes the owner drop it.
        if (auto target = m_textTarget.lock(); target && !pressed) {
            switch (in->kind) {
                case TextInput::Kind::Text: target->onTextInput(in->text); break;
                case TextInput::Kind::Submit: target->onSubmit(); break;
                case TextInput::Kind::DeleteBack: target->onDeleteBack(); break;
            }
        }
    }
    // Applied after each event and not once at the end, so that a touch queued behind a scene
    // change meets the new scene.
    m_scenes->applyPending();
}

void Runtime::flush() {
    // A listener that calls flush() or step() returns from here at once; the outer loop goes on
    // with whatever was posted.
    if (m_dispatching) return;
    m_dispatching = true;
    while (!m_queue.empty()) {
        Event e = std::move(m_queue.front());
        m_queue.pop_front();
        dispatch(e);
    }
    // Runs once per flush, even when the queue was empty. The guard is still set, so events posted
    // from here wait for the next flush, while scene changes asked for are applied just below.
    m_access->inputHandled();
    m_dispatching = false;
    m_scenes->applyPending();
}

// Expects the clock to have been moved already. The frame listeners come after timers, tweens and
// scenes and so see this frame's state, and accessibility is updated last, once pending scene
// changes are in.
void Runtime::frame() {
    m_timers->update();
    m_tweens->update();
    m_scenes->update();
    forEachListener(m_frameListeners, [](const Listener& l) {
        l();
        return false;
    });
    m_scenes->applyPending();
    m_access->update();
}

void Runtime::step() {
    const auto start = std::chrono::steady_clock::now();
    // Input is handled before the clock moves, so touches carry the time of the frame the user was
    // looking at. It also runs while suspended, or a queued resume could never take effect.
    flush();
    if (!m_suspended) {
        m_clock.stepFrame();
        frame();
    }
    m_stats.addUpdate(msSince(start));
    // The trims read the dirty flag before the drawing below, which clears it.
    m_idleTrim.onFrame(m_clock.now(), m_stage->isDirty());
    m_longIdleTrim.onFrame(m_clock.now(), m_stage->isDirty());
    if (m_options.renderEveryFrame && m_renderer->isHeadless()) {
        // Noted before drawing for the same reason: afterwards the frame would count as unchanged.
        // Drawing is timed on its own and is not part of the update time above.
        const bool changed = m_stage->isDirty();
        const std::string label = m_scenes->screenLabel();
        const auto r = std::chrono::steady_clock::now();
        m_renderer->drawFrame(*m_stage);
        m_stats.addRender(msSince(r), changed, label);
    }
}

// Like step(), but time moves by the given amount and no frame is drawn here.
void Runtime::stepReal(double ms) {
    const auto start = std::chrono::steady_clock::now();
    flush();
    if (!m_suspended) {
        m_clock.advance(ms);
        frame();
    }
    m_stats.addUpdate(msSince(start));
    m_idleTrim.onFrame(m_clock.now(), m_stage->isDirty());
    m_longIdleTrim.onFrame(m_clock.now(), m_stage->isDirty());
}

void Runtime::advance(double ms) {
    const double target = m_clock.now() + ms;
    // Flushed before the test below, so that a queued resume lets time pass and a queued suspend
    // stops it.
    flush();
    if (m_suspended) return;  // a frozen app sees no time pass
    // Whole frames are run, so the end may overshoot: 20 ms takes two steps, to 33.3. The
    // tolerance absorbs rounding: three steps of 1000/60 may add up to a hair under 50, which
    // would otherwise cost a fourth. The suspend test ends the loop when a step suspends the app,
    // as the clock then no longer moves towards the target.
    while (m_clock.now() < target - 1e-9 && !m_suspended) {
        step();
        present();
    }
}

void Runtime::setOrientation(Orientation orientation) {
    // Asking for the current orientation does nothing, and the resize listeners are not called.
    if (orientation == m_stage->content().orientation) return;
    m_options.orientation = orientation;
    const ContentArea area = ContentArea::forDevice(m_options.device, orientation);
    m_stage->setContent(area);
    m_fonts->setPixelsPerUnit(area.scale);
    m_renderer->resize(area.screenWidthPx, area.screenHeightPx);
    if (m_window) fitWindow(area);
    // Called last, when stage, fonts, renderer and window have their new sizes, so a listener can
    // lay out by content() straight away.
    forEachListener(m_resizeListeners, [](const Listener& l) {
        l();
        return false;
    });
    m_scenes->applyPending();
}

void Runtime::fitWindow(const ContentArea& area) {
    double scale = m_options.windowScale;
    SDL_Rect usable{};
    // SDL gives a negative index on failure; the first display is then used.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(m_window));
    const bool known = m_options.fitTurnedWindow && SDL_GetDisplayUsableBounds(display, &usable) == 0 &&
                       usable.w > 0 && usable.h > 0;
    // Turned, the phone may no longer fit at the old size: shrink it to the desktop, never grow.
    if (known) {
        // With a scale of 0.75, an area of 2400 x 1080 on a usable 1200 x 1000 fits at 0.92 * 1200
        // / 2400 = 0.46, so the step is 0.375 and the window 900 x 405. m_options.windowScale is
        // left alone, so turning back can restore the old size.
        const double fit = std::min(0.92 * usable.h / area.screenHeightPx, 0.92 * usable.w / area.screenWidthPx);
        if (fit < scale) scale = windowStep(fit);
    }
    const int w = static_cast<int>(std::lround(area.screenWidthPx * scale));
    const int h = static_cast<int>(std::lround(area.screenHeightPx * scale));
    SDL_SetWindowSize(m_window, w, h);
    // Without the desktop's bounds there is nothing to keep the window inside, so it is resized
    // but not moved.
    if (!known) return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    // A window 900 wide at x = 500 on a desktop 1200 wide moves to 300. The inner max keeps the
    // upper limit from falling below the lower one, which std::clamp does not allow; a window
    // larger than the desktop is lined up with its left and top edges.
    x = std::clamp(x, usable.x, std::max(usable.x, usable.x + usable.w - w));
    y = std::clamp(y, usable.y, std::max(usable.y, usable.y + usable.h - h));
    SDL_SetWindowPosition(m_window, x, y);
}

SurfacePtr Runtime::screenshot(std::optional<Color> background) {
    SurfacePtr shot = m_renderer->screenshot(*m_stage, background);
    // A phone's screenshot is opaque; only a picture asked for without background keeps alpha.
    if (shot && background) makeOpaque(*shot);
    return shot;
}

SurfacePtr Runtime::captureArea(const Box& area) {
    SurfacePtr shot = screenshot();
    if (!shot) return nullptr;
    const ContentArea& c = m_stage->content();
    const Point tl = c.toPixels({area.left, area.top}), br = c.toPixels({area.right, area.bottom});
    // Rounded outwards, so that pixels the area covers in part are included: edges at 10.4 and
    // 20.2 give x = 10 and a width of 21 - 10 = 11.
    const int x = static_cast<int>(std::floor(tl.x)), y = static_cast<int>(std::floor(tl.y));
    return cropSurface(*shot, SDL_Rect{x, y, static_cast<int>(std::ceil(br.x)) - x, static_cast<int>(std::ceil(br.y)) - y});
}

SurfacePtr Runtime::renderObject(const DisplayObject& object, std::optional<Color> background) {
    return m_renderer->renderObject(*m_stage, object, background);
}

bool Runtime::bakeImage(const std::string& name, const DisplayObject& object, std::optional<Color> background,
                        BakeAlpha alpha) {
    SurfacePtr picture = renderObject(object, background);
    // Leaves before the library is touched, so a failed drawing does not disturb what the name
    // showed before.
    if (!picture) return false;
    if (alpha == BakeAlpha::Opaque && picture->format->BytesPerPixel == 4) makeOpaque(*picture);
    m_images->put(name, std::move(picture));
    return true;
}

void Runtime::startTextInput(const Box& contentBox) {
    if (m_options.display != DisplayMode::Window) return;
    // Where an IME shows its candidates: the field's box in window pixels.
    const double scale = m_options.windowScale;
    const Point tl = content().toPixels({contentBox.left, contentBox.top});
    const Point br = content().toPixels({contentBox.right, contentBox.bottom});
    SDL_Rect rect{static_cast<int>(std::lround(tl.x * scale)), static_cast<int>(std::lround(tl.y * scale)),
                  static_cast<int>(std::lround((br.x - tl.x) * scale)), static_cast<int>(std::lround((br.y - tl.y) * scale))};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void Runtime::stopTextInput() {
    if (m_options.display == DisplayMode::Window) SDL_StopTextInput();
}

Status Runtime::saveScreenshot(const std::filesystem::path& file, std::optional<Color> background) {
    SurfacePtr shot = screenshot(background);
    if (!shot) return Status::failure("cannot draw the screen");
    return saveSurface(*shot, file, imageFormatFor(file));
}

Status Runtime::renderToFile(const DisplayObject& object, const std::filesystem::path& file, int jpegQuality,
                             std::optional<Color> background) {
    const ImageFormat format = imageFormatFor(file);
    // JPEG has no alpha channel, so an object without a background is put on black; other formats
    // keep its transparency.
    if (format == ImageFormat::Jpeg && !background) background = Color{0, 0, 0, 1};
    SurfacePtr picture = renderObject(object, background);
    if (!picture) return Status::failure("cannot draw the object");
    return saveSurface(*picture, file, format, jpegQuality);
}

}  // namespace engine
