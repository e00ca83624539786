#pragma once
// Keeps the app in portrait for the whole run: while the device is held in landscape a rotate
// hint covers every screen and takes every touch, and the startup scene's go-on step waits.
// Made the first time the startup scene is shown on Android or iOS; lives for the run.

#include "app/app_context.h"
#include "engine/image.h"
#include "engine/shapes.h"

#include <functional>
#include <memory>

namespace app {

class OrientationGuard {
public:
    explicit OrientationGuard(AppContext& ctx);
    ~OrientationGuard();
    OrientationGuard(const OrientationGuard&) = delete;
    OrientationGuard& operator=(const OrientationGuard&) = delete;

    bool isAppOrientation() const;
    // The startup scene's pending go-on step, run once the device is in portrait.
    void setPendingGoOn(std::function<void()> goOn) { m_pending = std::move(goOn); }
    void clearPendingGoOn() { m_pending = nullptr; }
    // Hides the hint and runs the pending step in portrait; shows the hint otherwise.
    void check();
    bool isShowingHint() const;

private:
    void show(bool visible);
    void layout();

    AppContext& m_ctx;
    std::shared_ptr<engine::Rect> m_backdrop;
    std::shared_ptr<engine::Image> m_image;
    std::function<void()> m_pending;
    engine::ListenerId m_resizeListener = 0;
    engine::TimerHandle m_settle;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace app
