#include "app/presentation.h"

#include "app/app_preferences.h"
#include "app/orientation_guard.h"
#include "app/status_bar.h"

namespace app {

namespace {
constexpr double waitMs = 3000;
constexpr double simulatorWaitMs = 20;
constexpr double spinTurnMs = 500;
}  // namespace

// The guard is a reference to the entry module's pointer, so a guard made here stays alive when
// this scene is destroyed.
PresentationScene::PresentationScene(AppContext& ctx, std::unique_ptr<OrientationGuard>& guard)
    : m_ctx(ctx), m_guard(guard) {}

void PresentationScene::create(const engine::SceneEvent&) {
    auto& group = view();
    const auto& area = m_ctx.runtime.content();
    const auto centre = area.centre();

    m_loading = std::make_shared<engine::Image>("assets/loading.png", 100, 100);
    m_loading->setPosition(centre.x, centre.y);
    m_loading->setVisible(false);
    m_loading->setName("loading");
    group.insert(m_loading);

    // The backdrop never changes while the title and the spinner move over it: kept as one
    // picture of the screen, each frame blits it once instead of blending three full-screen layers.
    auto backdrop = group.add<engine::Group>();
    backdrop->setName("backdrop");
    backdrop->setComposited(true);
    m_background = backdrop->add<engine::Rect>(area.actualWidth, area.actualHeight);
    m_background->setName("background");

    m_storedTheme = storedThemeIndex(m_ctx);
    if (m_storedTheme) restoreAppPreferences(m_ctx, *m_storedTheme);
    else writeFirstStartRecord(m_ctx);

    m_background->setFill(engine::Fill::radial({m_ctx.c.greenLight(), m_ctx.c.greenDark(), 0, 1, 0.25, 0.75, 1}));

    m_pattern = backdrop->add<engine::Rect>(area.actualWidth, area.actualHeight);
    m_pattern->setFill(engine::Fill::pattern("assets/logo.png", 64, 64, 0.5, 0));
    m_pattern->setAlpha(0.1);
    m_pattern->setName("logoPattern");

    m_logo = backdrop->add<engine::Image>("assets/logob.png", 200, 200);
    m_logo->setAlpha(0.7);
    m_logo->setName("logob");

    const auto makeTitle = [&](engine::Color color) {
        return group.add<engine::Text>(m_ctx.runtime.fontLibrary(),
                                       engine::TextOptions("Velmora", "AlexBrush-Regular.ttf", 60)
                                           .wrap(0.8 * area.actualWidth)
                                           .aligned(engine::TextAlign::Center)
                                           .colored(color));
    };
    m_titleShadow = makeTitle({0, 0, 0, 0.5});
    m_titleShadow->setName("titleShadow");
    m_titleShadow->access().hidden = true;  // the title again, for its shadow
    m_title = makeTitle({1, 1, 1, 1});
    m_title->setName("title");
    fixUI();

    group.insert(m_loading);  // stacking: the spinner above everything
    for (const auto& title : {m_titleShadow, m_title}) {
        title->setRotation(10);
        title->setAlpha(0);
        title->setScale(2, 2);
        const bool isShadow = title == m_titleShadow;
        auto entrance = engine::TweenSpec().scale(1).rotation(0).alpha(1).time(1000).easing(engine::Easing::InOutQuart);
        if (isShadow) entrance.onComplete([this](engine::DisplayObject&) { startSpinner(); });
        m_ctx.runtime.tweens().to(title, std::move(entrance));
    }
}

// Sets everything from the current content area and keeps no state of its own, so it can be called
// again at any time. The orientation guard does so after the device is turned back.
void PresentationScene::fixUI() {
    const auto& area = m_ctx.runtime.content();
    const auto centre = area.centre();
    for (const auto& rect : {m_background, m_pattern}) {
        rect->setSize(area.actualWidth, area.actualHeight);
        rect->setPosition(centre.x, centre.y);
    }
    m_loading->setPosition(centre.x, centre.y);
    m_logo->setPosition(centre.x, centre.y);
    m_titleShadow->setWrapWidth(0.8 * area.actualWidth);
    m_title->setWrapWidth(0.8 * area.actualWidth);
    // One unit off the title in both directions, which makes the shadow show.
    m_titleShadow->setPosition(centre.x + 1, centre.y + 1);
    m_title->setPosition(centre.x, centre.y);
}

// Each turn is one tween that starts the next when it ends. Going back from 360 to 0 is not
// visible, as both are the same angle. m_spinner is renewed every turn, so hide() cancels the one
// in progress.
void PresentationScene::startSpinner() {
    m_loading->toFront();
    m_loading->setVisible(true);
    m_loading->setRotation(0);
    m_spinner = m_ctx.runtime.tweens().to(
        m_loading, engine::TweenSpec().rotation(360).time(spinTurnMs).onComplete([this](engine::DisplayObject&) {
            startSpinner();
        }));
}

void PresentationScene::show(const engine::SceneEvent& event) {
    if (event.phase != engine::ScenePhase::Did) return;
    m_wentOn = false;
    m_params.reset();
    if (const auto* params = event.param<SceneParams>()) m_params = *params;

    // Once per build of the scene: a second showing must not copy over the open database. The
    // copy, with the indexes it is given, waits until the first frame is on the screen.
    if (isFirstStart() && !m_installed) {
        m_installed = true;
        // A zero period fires once an update: the first before the first frame is drawn, the
        // second after it.
        m_ctx.runtime.timers().performWithDelay(
            0,
            [this](const engine::TimerEvent& e) {
                if (e.count == 2) m_ctx.myModules.database.install();
            },
            2, lifetime());
    }
    // Shown again without being rebuilt: the spinner turns again where the entrance left it.
    if (m_loading->isVisible() && !m_spinner) startSpinner();

    if (m_ctx.app.isMobileOs()) {
        if (!m_guard) m_guard = std::make_unique<OrientationGuard>(m_ctx);
        m_guard->check();
    }
    const double wait = m_ctx.app.isSimulator ? simulatorWaitMs : waitMs;
    m_wait = m_ctx.runtime.timers().performWithDelay(
        wait,
        [this](const engine::TimerEvent&) {
            if (!m_guard) {
                goOn();
                return;
            }
            m_guard->setPendingGoOn([this] { goOn(); });
            if (m_guard->isAppOrientation()) m_guard->check();
        },
        1, lifetime());
}

void PresentationScene::goOn() {
    // The flag lets one showing lead to one scene change, however often the step is called.
    if (m_wentOn) return;
    m_wentOn = true;
    if (m_guard) m_guard->clearPendingGoOn();
    manageStatusBar(m_ctx);
    // Parameters come from an opened notification and are passed on unchanged to the viewer.
    if (m_params) m_ctx.runtime.scenes().gotoScene(viewerScene, 300, *m_params);
    else m_ctx.runtime.scenes().gotoScene(homeScene, 300);
}

void PresentationScene::hide(const engine::SceneEvent& event) {
    if (event.phase != engine::ScenePhase::Will) return;
    // Without the cancel the spinner would keep restarting itself on a hidden scene. Emptying the
    // handle tells show() that the spinner has to be started again.
    if (m_spinner) m_ctx.runtime.tweens().cancel(m_spinner);
    m_spinner = {};
    // A wait still running would otherwise call goOn() after the scene has been left.
    if (m_wait) m_ctx.runtime.timers().cancel(m_wait);
}

}  // namespace app
