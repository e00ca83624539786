// velmora in a browser page: the app on a canvas the size of the window, with the browser's
// services, its keyboard through a hidden text field, and its data in IndexedDB.
#include "app/velmora_app.h"
#include "engine/runtime.h"
#include "platform/web/web_platform.h"
#include "simulator/demo/demo_app.h"
#include "simulator/system_ui/alert_panel.h"
#include "web/a11y_bridge.h"
#include "web/page_bridge.h"
#include "web/text_bridge.h"

#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

// Where the page mounts the IndexedDB folder and the preloaded assets (pre.js, CMakeLists.txt).
constexpr const char* kDataDir = "/data";
constexpr const char* kResourceDir = "/app";

// Everything the page keeps alive; the browser owns the loop, so this lives until the page goes.
struct WebSession {
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<platform::web::WebPlatform> os;
    std::unique_ptr<simulator::AlertPanel> alerts;
    std::unique_ptr<app::VelmoraApp> app;
    std::shared_ptr<void> demo;
    std::unique_ptr<web::PageBridge> page;
    std::unique_ptr<web::TextBridge> text;
    std::unique_ptr<web::A11yBridge> a11y;
};

EM_JS(int, velmora_wants_demo, (), { return new URLSearchParams(location.search).has("demo") ? 1 : 0; });

bool wantsDemo() { return velmora_wants_demo() != 0; }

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

    auto* s = new WebSession;
    std::string error;
    s->runtime = engine::Runtime::create(ro, &error);
    if (!s->runtime) {
        std::cerr << error << "\n";
        return 1;
    }
    engine::Runtime& runtime = *s->runtime;
    s->os = std::make_unique<platform::web::WebPlatform>(runtime.device(), kResourceDir, kDataDir);
    s->alerts = std::make_unique<simulator::AlertPanel>(runtime, s->os->alerts());
    if (wantsDemo()) {  // ?demo: the engine's demo, as the simulator's --demo
        simulator::LaunchContext launch;
        launch.dataDir = kDataDir;
        launch.resourceDir = kResourceDir;
        s->demo = simulator::launchDemo(runtime, launch);
    } else {
        s->app = std::make_unique<app::VelmoraApp>(runtime, s->os->services(),
                                                   [](std::string_view line) { std::cerr << line << "\n"; });
    }
    // A page cannot close itself: leaving the app ends its loop and the page says so.
    s->os->system().setExitHandler([&runtime] {
        runtime.postSystemEvent({engine::SystemEventType::ApplicationExit, {}});
        runtime.requestQuit();
    });
    s->page = std::make_unique<web::PageBridge>(runtime, *s->os);
    s->text = std::make_unique<web::TextBridge>(runtime);
    s->a11y = std::make_unique<web::A11yBridge>(runtime);
    runtime.addEnterFrameListener([s] {
        s->os->deferred().deliver();
        s->alerts->update();
        s->os->notifications().deliverDue();
        s->text->update();
    });

    runtime.postSystemEvent({engine::SystemEventType::ApplicationStart, {}});
    runtime.flush();
    EM_ASM({ if (Module.velmoraStarted) Module.velmoraStarted(); });
    runtime.run();  // does not return: the browser calls each frame from here on
    return 0;
}
