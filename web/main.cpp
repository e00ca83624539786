// velmora in a browser page: the app on a canvas laid out by the page (web/page), with the
// browser's services, its keyboard through a hidden text field, its data in IndexedDB, the page's
// history as the back key and a desktop's wheel on its lists.
#include "app/velmora_app.h"
#include "engine/runtime.h"
#include "platform/web/web_platform.h"
#include "simulator/system_ui/alert_panel.h"
#include "web/a11y_bridge.h"
#include "web/page_bridge.h"
#include "web/page_toast.h"
#include "web/photo_stand_ins.h"
#include "web/text_bridge.h"
#include "web/wheel_bridge.h"

#include <SDL2/SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

// Where the page mounts the IndexedDB folder and the assets (pre.js).
constexpr const char* kDataDir = "/data";
constexpr const char* kResourceDir = "/app";
// The photos' colours, for what stands in for one still on its way (web_page.mjs packs it).
constexpr const char* kPhotoTints = "/app/web/photo_tints.tsv";

// Everything the page keeps alive; the browser owns the loop, so this lives until the page goes.
struct WebSession {
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<platform::web::WebPlatform> os;
    std::unique_ptr<simulator::AlertPanel> alerts;
    std::unique_ptr<app::VelmoraApp> app;
    std::unique_ptr<web::PageBridge> page;
    std::unique_ptr<web::TextBridge> text;
    std::unique_ptr<web::WheelBridge> wheel;
    std::unique_ptr<web::PageToast> toast;
    std::unique_ptr<web::A11yBridge> a11y;
};

}  // namespace

namespace {

// The page's first task must stay short (a phone's browser cannot answer a touch during one), so
// the start is cut into steps, each a task of its own: the window and renderer, the services, the
// app, the start of the app, the frame loop.
void step(void (*next)(void*), WebSession* s) { emscripten_async_call(next, s, 0); }

void runLoop(void* arg) {
    auto* s = static_cast<WebSession*>(arg);
    EM_ASM({ if (Module.velmoraStarted) Module.velmoraStarted($0, $1); }, s->page.get(), s->wheel.get());
    s->runtime->run();  // does not return: the browser calls each frame from here on
}

void startApp(void* arg) {
    auto* s = static_cast<WebSession*>(arg);
    s->runtime->postSystemEvent({engine::SystemEventType::ApplicationStart, {}});
    s->runtime->flush();
    step(runLoop, s);
}

void makeApp(void* arg) {
    auto* s = static_cast<WebSession*>(arg);
    engine::Runtime& runtime = *s->runtime;
    s->alerts = std::make_unique<simulator::AlertPanel>(runtime, s->os->alerts());
    s->toast = std::make_unique<web::PageToast>(runtime);
    s->os->share().setSay([s](const std::string& text) { s->toast->say(text); });
    // The app's diagnostic lines (its statements, its fitting passes) are a developer's: the page
    // people use keeps its console for what goes wrong in the page itself.
    s->app = std::make_unique<app::VelmoraApp>(runtime, s->os->services(), [](std::string_view) {});
    // A page cannot close itself: leaving the app ends its loop, and the page (its onExit) goes
    // back to where the person came from, or says it is closed.
    s->os->system().setExitHandler([&runtime] {
        runtime.postSystemEvent({engine::SystemEventType::ApplicationExit, {}});
        runtime.requestQuit();
    });
    s->page = std::make_unique<web::PageBridge>(runtime, *s->os);
    s->text = std::make_unique<web::TextBridge>(runtime);
    s->wheel = std::make_unique<web::WheelBridge>(runtime);
    s->a11y = std::make_unique<web::A11yBridge>(runtime);
    runtime.addEnterFrameListener([s] {
        s->os->deferred().deliver();
        s->alerts->update();
        s->os->notifications().deliverDue();
        s->text->update();
        s->page->frame();
    });
    step(startApp, s);
}

// The services open their stores (the preferences' database among them).
void makeServices(void* arg) {
    auto* s = static_cast<WebSession*>(arg);
    s->os = std::make_unique<platform::web::WebPlatform>(s->runtime->device(), kResourceDir, kDataDir);
    step(makeApp, s);
}

}  // namespace

int main() {
    // Without this the engine asks SDL for X11.
    setenv("SDL_VIDEODRIVER", "emscripten", 1);

    const web::BrowserScreen screen = web::browserScreen();
    engine::RuntimeOptions ro;
    ro.device = screen.profile;
    ro.orientation = screen.orientation;
    ro.resourceDir = kResourceDir;
    ro.display = engine::DisplayMode::Window;
    ro.windowScale = 1;  // the canvas holds device pixels; the page's CSS fits it to the window
    // Turned, the canvas keeps its device pixels: the window's usable area is in CSS pixels, so
    // fitting to it would shrink the canvas to a blur a third of its size on a 3x phone.
    ro.fitTurnedWindow = false;
    ro.windowTitle = "Velmora";
    // A new screen's pictures are made over the first frames of the fade into it, the old screen
    // still up: one frame making them all would stall the page.
    ro.spreadPicturesUnderFades = true;

    // The renderer draws in two dimensions: the canvas needs no depth buffer (on a 3x phone it would
    // be 6 MB, allocated as the page starts). Set before the engine opens its window; the video
    // subsystem stays up for the page's life.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    auto* s = new WebSession;  // lives as long as the page
    std::string error;
    s->runtime = engine::Runtime::create(ro, &error);
    if (!s->runtime) {
        std::cerr << error << "\n";
        return 1;
    }
    // Shared with the image library, which asks it for as long as the page lives.
    auto standIns = std::make_shared<web::PhotoStandIns>(web::PhotoStandIns::read(kPhotoTints));
    s->runtime->images().setStandIn([standIns](const std::string& path) { return standIns->picture(path); });
    step(makeServices, s);
    return 0;
}
