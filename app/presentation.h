#pragma once
// The startup scene: shows the title over the theme for at least three seconds, restores the
// settings (or writes the first-start record), installs or upgrades the quote database, waits for
// portrait and leads on to the home screen, or to the viewer when a notification opened the app.

#include "app/app_context.h"

#include "engine/image.h"
#include "engine/scene.h"
#include "engine/shapes.h"
#include "engine/text.h"

#include <memory>
#include <optional>

namespace app {

class OrientationGuard;

class PresentationScene final : public engine::Scene {
public:
    // `guard` is the run's orientation guard, made on the first show on Android or iOS.
    PresentationScene(AppContext& ctx, std::unique_ptr<OrientationGuard>& guard);

    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;
    void hide(const engine::SceneEvent& event) override;

    // Re-centres the screen's objects after the content area changed size.
    void fixUI();

    bool isFirstStart() const { return !m_storedTheme.has_value(); }
    bool isSpinning() const { return static_cast<bool>(m_spinner); }

private:
    void startSpinner();
    void goOn();

    AppContext& m_ctx;
    std::unique_ptr<OrientationGuard>& m_guard;
    std::optional<int> m_storedTheme;
    std::shared_ptr<engine::Image> m_loading;
    std::shared_ptr<engine::Rect> m_background;
    std::shared_ptr<engine::Rect> m_pattern;
    std::shared_ptr<engine::Image> m_logo;
    std::shared_ptr<engine::Text> m_titleShadow;
    std::shared_ptr<engine::Text> m_title;
    engine::TweenHandle m_spinner;
    engine::TimerHandle m_wait;
    std::optional<SceneParams> m_params;
    bool m_wentOn = false;
    bool m_installed = false;
};

}  // namespace app
