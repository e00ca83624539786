#pragma once
// What the page tells the app: the screen it gets (size, pixel ratio, orientation, safe-area
// insets), the page's back (its history), the page being hidden or shown (a phone's suspend and resume, with the data folder written back to
// IndexedDB at once) and photos arriving.

#include "engine/runtime.h"
#include "platform/device_profile.h"
#include "platform/web/web_platform.h"

#include <map>
#include <string>

namespace web {

struct BrowserScreen {
    platform::DeviceProfile profile;  // portrait, in device pixels
    engine::Orientation orientation = engine::Orientation::Portrait;
};

// The device this window stands for: its size at the device pixel ratio, iOS or Android from the
// browser's own name.
BrowserScreen browserScreen();

class PageBridge {
public:
    PageBridge(engine::Runtime& runtime, platform::web::WebPlatform& os);
    ~PageBridge();
    PageBridge(const PageBridge&) = delete;
    PageBridge& operator=(const PageBridge&) = delete;

    // Called from the page's JavaScript.
    void visibilityChanged(bool hidden);
    void resized();
    // An asset fetched after the app first looked for it ("assets/..."): a photo or atlas is
    // drawn in place of its stand-in (or of nothing), a font makes the texts lay out again.
    void assetArrived(const char* path);
    // The page's history went back (a phone's back button or gesture): the app's back key.
    void back();
    // Once a frame: tells the page which screen is up, when that changes (it fetches and decodes
    // ahead, in idle time, what that screen's next step needs).
    void frame();
    // An image file decoded ahead, in idle time, for the screen that is up, and held while it is.
    void warm(const char* path);
    // What the page's tests read: "scene", "texts", "tree", "a11y" and "state" (dump screen) as the
    // simulator's dumps give them; "motion" as "scenes=1|0 tweens=N" (a scene change under way or
    // not, the tweens running); "screen" as "SCALE ORIGIN_X ORIGIN_Y DENSITY" (content units to canvas pixels); and "find NAME" /
    // "text TEXT" as the centre "X Y" of a visible object (nothing when none is).
    std::string inspect(const std::string& what) const;

private:
    engine::Runtime& m_runtime;
    platform::web::WebPlatform& m_os;
    std::string m_scene;
    std::map<std::string, engine::SurfacePtr> m_warmed;  // for the screen that is up
};

}  // namespace web
