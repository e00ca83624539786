#pragma once
// The run-loop host that an app plugs into. It owns the clock, timers, tweens, the stage, the
// scene manager, fonts, images and the renderer, and feeds the app its events on one thread.
//
// Events (system events, keys, typed text, touches) are queued by post*() and dispatched in
// order by flush() or by the next step(); after each one, pending scene changes are applied. A
// step then advances the clock by one frame and runs, in this order, timers, tweens, the scene
// transition (and scene changes), and enter-frame listeners. While the app is suspended
// (between applicationSuspend and applicationResume) its clock stands still: the phone freezes it.
//
// Headless (no display needed) the clock moves in exact 1000/60 ms steps and frames are drawn
// only on demand (pictures, or every frame with stats on). In a window, run() drives real time,
// draws when something changed and turns mouse and keyboard into touches and keys.

#include "engine/a11y/accessibility.h"
#include "engine/clock.h"
#include "engine/content_area.h"
#include "engine/events.h"
#include "engine/idle_trim.h"
#include "engine/font_library.h"
#include "engine/frame_stats.h"
#include "engine/image_library.h"
#include "engine/renderer.h"
#include "engine/scene_manager.h"
#include "engine/stage.h"
#include "engine/status.h"
#include "engine/text_input.h"
#include "engine/timers.h"
#include "engine/tweens.h"
#include "platform/device_profile.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct SDL_Window;
union SDL_Event;

namespace engine {

enum class DisplayMode { Headless, Window };

struct RuntimeOptions {
    platform::DeviceProfile device;                   // default: the first built-in profile
    Orientation orientation = Orientation::Portrait;
    std::filesystem::path resourceDir = ".";          // the folder holding assets/
    DisplayMode display = DisplayMode::Headless;
    double windowScale = 0;                           // window size / device size; 0: fit the desktop
    bool fitTurnedWindow = true;                      // a turned window shrinks to the desktop; off where
                                                      // the host fits it (a browser page's CSS)
    bool renderEveryFrame = false;                    // headless: draw each step (for --stats)
    bool decodeImagesOffFrame = false;                // decode image files on a worker thread
    bool spreadPicturesUnderFades = false;            // the same spreading of a fade's pictures
                                                      // without the thread (a browser page)
    std::string windowTitle = "Velmora";
};

using ListenerId = std::uint64_t;

// With SDL's video subsystem up: whether it drives a real display (not its offscreen fallback,
// unless SDL_VIDEODRIVER asked for that one).
bool hasRealDisplay();
// Starts SDL's video subsystem on a real display, or fails saying why.
Status initVideo();
// Whether a window can be opened here (a display variable alone does not mean a server answers):
// opens a hidden one and closes it again, and the video subsystem with it.
Status checkWindow();

// How a baked picture treats its alpha. Opaque: drawn over an opaque background every pixel is
// opaque, but blending rounds some alphas down to 254, which would make the renderer blend the
// whole picture on every frame instead of copying it; Opaque sets them all to 255.
enum class BakeAlpha { AsDrawn, Opaque };

class Runtime {
public:
    using SystemListener = std::function<void(const SystemEvent&)>;
    using KeyListener = std::function<bool(const KeyEvent&)>;  // true: handled, stop here
    using Listener = std::function<void()>;

    // Null with `error` set when the window or the renderer cannot be made.
    static std::unique_ptr<Runtime> create(RuntimeOptions options, std::string* error = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    const RuntimeOptions& options() const { return m_options; }
    const platform::DeviceProfile& device() const { return m_options.device; }
    const ContentArea& content() const { return m_stage->content(); }
    Clock& clock() { return m_clock; }
    Timers& timers() { return *m_timers; }
    Tweens& tweens() { return *m_tweens; }
    Stage& stage() { return *m_stage; }
    SceneManager& scenes() { return *m_scenes; }
    FontLibrary& fonts() { return *m_fonts; }
    const std::shared_ptr<FontLibrary>& fontLibrary() const { return m_fonts; }
    ImageLibrary& images() { return *m_images; }
    Renderer& renderer() { return *m_renderer; }
    FrameStats& stats() { return m_stats; }
    Accessibility& accessibility() { return *m_access; }

    ListenerId addSystemEventListener(SystemListener listener);
    ListenerId addKeyListener(KeyListener listener);
    // For the system's own UI (a modal alert): hears keys before the app's listeners.
    ListenerId addSystemKeyListener(KeyListener listener);
    ListenerId addResizeListener(Listener listener);
    ListenerId addEnterFrameListener(Listener listener);
    void removeListener(ListenerId id);
    void setTextInputTarget(std::weak_ptr<TextInputTarget> target);
    bool hasTextInputTarget() const { return !m_textTarget.expired(); }
    std::shared_ptr<TextInputTarget> textInputTarget() const { return m_textTarget.lock(); }

    void postSystemEvent(SystemEvent event);
    void postKey(KeyEvent event);
    void postText(std::string utf8);
    void postSubmit();
    void postDeleteBack();
    void postTouch(TouchPhase phase, double x, double y, int id = 1);

    void flush();
    void step();                 // one fixed frame
    void stepReal(double ms);    // one frame of real time (window)
    void advance(double ms);     // fixed frames until `ms` more have passed

    bool isSuspended() const { return m_suspended; }
    void setOrientation(Orientation orientation);
    // Asks run() (or the script driver) to stop; applicationExit is the app's to post.
    void requestQuit() { m_quit = true; }
    bool quitRequested() const { return m_quit; }

    // Pictures, at device resolution. The screen on black, or transparent where nothing is drawn
    // when the background is nothing; an area of it (content units) on black.
    SurfacePtr screenshot(std::optional<Color> background = Color{0, 0, 0, 1});
    SurfacePtr captureArea(const Box& contentArea);
    SurfacePtr renderObject(const DisplayObject& object, std::optional<Color> background);
    // Draws `object` (a group, say) once into one picture and keeps it in images() under `name`,
    // so that an Image of that name shows it from then on. False when it cannot be drawn.
    bool bakeImage(const std::string& name, const DisplayObject& object, std::optional<Color> background,
                   BakeAlpha alpha = BakeAlpha::AsDrawn);

    // The platform's text input (on-screen keyboard, IME) for a field whose box is `contentBox`;
    // only a window has one. Headless, text comes from the script.
    void startTextInput(const Box& contentBox);
    void stopTextInput();
    Status saveScreenshot(const std::filesystem::path& file, std::optional<Color> background = Color{0, 0, 0, 1});
    Status renderToFile(const DisplayObject& object, const std::filesystem::path& file, int jpegQuality = 90,
                        std::optional<Color> background = std::nullopt);

    // Window: draws and shows a frame if anything changed (or when forced).
    void present(bool force = false);
    // Window mode's real-time loop; returns when quit was requested.
    void run();

private:
    struct TouchInput {
        TouchPhase phase;
        double x, y;
        int id;
    };
    struct TextInput {
        enum class Kind { Text, Submit, DeleteBack } kind;
        std::string text;
    };
    using Event = std::variant<SystemEvent, KeyEvent, TouchInput, TextInput>;

    explicit Runtime(RuntimeOptions options);
    Status openDisplay();
    void dispatch(Event& event);
    void dispatchSystem(const SystemEvent& event);
    void frame();
    bool runFrame(std::uint64_t& last);  // one window frame at real time; false once quit
    void handleWindowEvent(const SDL_Event& event);
    // Sizes the window to the area at the window's scale (smaller if the desktop is) and keeps
    // it on the desktop.
    void fitWindow(const ContentArea& area);

    RuntimeOptions m_options;
    Clock m_clock;
    std::unique_ptr<Timers> m_timers;
    std::unique_ptr<Tweens> m_tweens;
    std::shared_ptr<FontLibrary> m_fonts;
    std::unique_ptr<ImageLibrary> m_images;
    std::unique_ptr<Stage> m_stage;
    std::unique_ptr<SceneManager> m_scenes;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<Accessibility> m_access;
    SDL_Window* m_window = nullptr;
    bool m_videoInit = false;

    std::deque<Event> m_queue;
    bool m_dispatching = false;
    std::map<ListenerId, SystemListener> m_systemListeners;
    std::map<ListenerId, KeyListener> m_keyListeners;
    std::map<ListenerId, KeyListener> m_systemKeyListeners;
    std::map<ListenerId, Listener> m_resizeListeners;
    std::map<ListenerId, Listener> m_frameListeners;
    ListenerId m_nextListener = 1;
    std::weak_ptr<TextInputTarget> m_textTarget;
    bool m_suspended = false;
    bool m_quit = false;
    bool m_mouseDown = false;
    FrameStats m_stats;
    // Once the screen is still, what it does not show goes, and the memory with it.
    IdleTrim m_idleTrim{IdleTrim::kStillMs, [this] {
        if (m_renderer) m_renderer->settle();
        releaseFreeMemory();
    }};
    IdleTrim m_longIdleTrim{IdleTrim::kLongStillMs, [this] {
        if (m_renderer) m_renderer->dropSpares();
        if (m_images) m_images->releaseUnheld();
        releaseFreeMemory();
    }};
};

}  // namespace engine
