#include "web/page_bridge.h"

#include "engine/inspect.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Called by the page (pre.js) with the bridge it was handed.
extern "C" {
EMSCRIPTEN_KEEPALIVE void velmora_page_visibility(web::PageBridge* bridge, int hidden) {
    bridge->visibilityChanged(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void velmora_page_resized(web::PageBridge* bridge) { bridge->resized(); }
EMSCRIPTEN_KEEPALIVE void velmora_page_asset(web::PageBridge* bridge, const char* path) { bridge->assetArrived(path); }
EMSCRIPTEN_KEEPALIVE void velmora_page_back(web::PageBridge* bridge) { bridge->back(); }
EMSCRIPTEN_KEEPALIVE void velmora_page_warm(web::PageBridge* bridge, const char* path) { bridge->warm(path); }
// The caller frees the text.
EMSCRIPTEN_KEEPALIVE char* velmora_page_inspect(web::PageBridge* bridge, const char* what) {
    const std::string text = bridge->inspect(what);
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}
}

namespace {

// The box the page gives the app (web/page/velmora_page.js, layout()), in CSS pixels: the visible
// viewport on a phone, a phone-shaped column of it on a wide desktop window.
EM_JS(double, velmora_layout_value, (const char* key), {
    const layout = Module.velmoraLayout ? Module.velmoraLayout() : null;
    const name = UTF8ToString(key);
    if (layout && typeof layout[name] === "number") return layout[name];
    return name === "width" ? window.innerWidth : name === "height" ? window.innerHeight :
           name === "ratio" ? (window.devicePixelRatio || 1) : 0;
});
EM_JS(int, velmora_is_ios, (), {
    return /iPhone|iPad|iPod/.test(navigator.userAgent) ||
           (navigator.platform === "MacIntel" && navigator.maxTouchPoints > 1) ? 1 : 0;
});
EM_JS(void, velmora_page_attach, (void* bridge), { if (Module.velmoraAttach) Module.velmoraAttach(bridge); });
EM_JS(void, velmora_page_scene, (const char* name), {
    if (Module.velmoraSceneShown) Module.velmoraSceneShown(UTF8ToString(name));
});
EM_JS(void, velmora_page_detach, (), { if (Module.velmoraAttach) Module.velmoraAttach(0); });

}  // namespace

namespace web {

BrowserScreen browserScreen() {
    const double ratio = std::clamp(velmora_layout_value("ratio"), 1.0, 4.0);
    const double w = std::max(1.0, velmora_layout_value("width")), h = std::max(1.0, velmora_layout_value("height"));
    const bool turned = w > h;
    BrowserScreen s;
    platform::DeviceProfile& p = s.profile;
    p.id = "web";
    p.description = "browser";
    p.screenWidthPx = static_cast<int>(std::lround(std::min(w, h) * ratio));
    p.screenHeightPx = static_cast<int>(std::lround(std::max(w, h) * ratio));
    p.density = ratio;       // a CSS pixel is the platform's dp / pt
    p.statusBarHeight = 0;   // the browser draws its own bars
    // The page's safe-area insets (env(safe-area-inset-*)), as the phone's own are given: upright.
    // Turned a quarter to the left, the upright top is on the left and the bottom on the right.
    const double top = velmora_layout_value("insetTop"), bottom = velmora_layout_value("insetBottom");
    const double left = velmora_layout_value("insetLeft"), right = velmora_layout_value("insetRight");
    p.safeArea = turned ? platform::Insets{left, right, 0, 0} : platform::Insets{top, bottom, left, right};
    p.model = "Browser";
    if (velmora_is_ios()) {
        p.platform = "ios";
        p.targetStore = "apple";
        p.androidApiLevel = 0;
        p.systemVersion = "17";
    } else {
        p.platform = "android";
        p.targetStore = "google";
        p.androidApiLevel = 33;  // notifications need asking, as in a browser
    }
    s.orientation = turned ? engine::Orientation::Landscape : engine::Orientation::Portrait;
    return s;
}

PageBridge::PageBridge(engine::Runtime& runtime, platform::web::WebPlatform& os) : m_runtime(runtime), m_os(os) {
    velmora_page_attach(this);
}

PageBridge::~PageBridge() { velmora_page_detach(); }

void PageBridge::visibilityChanged(bool hidden) {
    // The browser stops the frames of a hidden page, so the suspend is delivered here and now:
    // the app saves its settings on it, and they must reach IndexedDB before the page may go.
    if (hidden && !m_runtime.isSuspended()) {
        m_runtime.postSystemEvent({engine::SystemEventType::ApplicationSuspend, {}});
        m_runtime.flush();
    } else if (!hidden && m_runtime.isSuspended()) {
        m_runtime.postSystemEvent({engine::SystemEventType::ApplicationResume, {}});
        m_runtime.flush();
    }
    if (hidden) m_os.saveStorage();
}

void PageBridge::resized() {
    const double w = velmora_layout_value("width"), h = velmora_layout_value("height");
    m_runtime.setOrientation(w > h ? engine::Orientation::Landscape : engine::Orientation::Portrait);
    m_runtime.stage().markDirty();
}

void PageBridge::assetArrived(const char* path) {
    const std::string_view file(path);
    if (file.starts_with("assets/fonts/")) {
        m_runtime.fonts().fontFilesChanged();
    } else {  // a photo for its stand-in, or an atlas for nothing
        m_runtime.images().forget(path);
        m_runtime.renderer().imageChanged(path);
    }
    m_runtime.stage().markDirty();
}

void PageBridge::warm(const char* path) {
    // Held while the screen is up (the library lets go of what nobody holds once the screen is
    // still), so that the drawing that needs it finds it decoded.
    if (engine::SurfacePtr picture = m_runtime.images().load(path)) m_warmed[path] = std::move(picture);
}

void PageBridge::frame() {
    const std::string& scene = m_runtime.scenes().currentName();
    if (scene == m_scene) return;
    m_scene = scene;
    m_warmed.clear();
    velmora_page_scene(scene.c_str());
}

void PageBridge::back() {
    m_runtime.postKey({"back", engine::KeyPhase::Down});
    m_runtime.postKey({"back", engine::KeyPhase::Up});
}

std::string PageBridge::inspect(const std::string& what) const {
    if (what == "scene") return m_runtime.scenes().currentName() + "\n";
    if (what == "state") {  // as the simulator's "dump screen"
        engine::ScreenDump dump;
        if (engine::Scene* scene = m_runtime.scenes().current()) scene->dumpScreen(dump);
        return "scene=" + m_runtime.scenes().currentName() + "\n" + dump.text();
    }
    if (what == "motion") {  // what a tap could land in the middle of
        const bool changing = m_runtime.scenes().inTransition() || m_runtime.scenes().hasPending();
        return fmt::format("scenes={} tweens={}\n", changing ? 1 : 0, m_runtime.tweens().size());
    }
    if (what == "texts") return engine::dumpTexts(m_runtime.stage());
    if (what == "tree") return engine::dumpTree(m_runtime.stage());
    if (what == "a11y") return m_runtime.accessibility().dump();  // as the simulator's "dump a11y"
    // "find NAME" / "text TEXT": the centre of a visible object by name or text, in content units.
    std::shared_ptr<engine::DisplayObject> found;
    if (what.starts_with("find ")) found = engine::findVisibleByName(m_runtime.stage(), what.substr(5));
    if (what.starts_with("text ")) found = engine::findVisibleText(m_runtime.stage(), what.substr(5));
    if (found) {
        const engine::Point p = found->contentBounds().center();
        return fmt::format("{} {}\n", p.x, p.y);
    }
    if (what == "screen") {
        const engine::ContentArea& c = m_runtime.content();
        return fmt::format("{} {} {} {}\n", c.scale, c.originX, c.originY, m_runtime.device().density);
    }
    return {};
}

}  // namespace web
