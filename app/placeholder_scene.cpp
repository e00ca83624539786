#include "app/placeholder_scene.h"

#include "engine/shapes.h"

#include <fmt/format.h>

namespace app {

// Unset fields print as "-", so the result is never empty: with only id 12 and myType 1 set it
// begins "id=12 myType=1 category=-".
std::string describeParams(const SceneParams& p) {
    // Generic because the optionals hold different types.
    const auto opt = [](const auto& v) { return v ? fmt::format("{}", *v) : std::string("-"); };
    return fmt::format("id={} myType={} category={} prev={} cameFrom={}", opt(p.id), opt(p.myType), opt(p.category),
                       opt(p.prev), opt(p.cameFrom));
}

PlaceholderScene::PlaceholderScene(AppContext& ctx, std::string title) : m_ctx(ctx), m_title(std::move(title)) {}

void PlaceholderScene::create(const engine::SceneEvent&) {
    const auto& area = m_ctx.runtime.content();
    const auto centre = area.centre();
    auto background = view().add<engine::Rect>(area.actualWidth, area.actualHeight);
    background->setFill(engine::Fill::linear(m_ctx.c.greenLight(), m_ctx.c.greenDark()));
    background->setPosition(centre.x, centre.y);
    auto title = view().add<engine::Text>(
        m_ctx.runtime.fontLibrary(),
        engine::TextOptions(m_title, m_ctx.f.medText, m_ctx.f.fontSizeTitle).aligned(engine::TextAlign::Center));
    title->setPosition(centre.x, centre.y - 60);
    title->setName("placeholderTitle");
    // Left blank here; show() fills it in.
    m_params = view().add<engine::Text>(
        m_ctx.runtime.fontLibrary(), engine::TextOptions("", m_ctx.f.regText, m_ctx.f.fontSizeBody1)
                                                         .wrap(0.9 * area.actualWidth)
                                                         .aligned(engine::TextAlign::Center)
                                                         .colored({1, 1, 1, 0.8}));
    m_params->setPosition(centre.x, centre.y + 20);
    m_params->setName("placeholderParams");
}

void PlaceholderScene::show(const engine::SceneEvent& event) {
    // The text is set in the Will phase, before the transition, so the old parameters are not seen
    // coming in.
    if (event.phase != engine::ScenePhase::Will) return;
    const auto* params = event.param<SceneParams>();
    // Empty means opened without parameters. It is assigned at every showing, so nothing is left
    // from the last one.
    m_lastParams = params ? describeParams(*params) : "";
    m_params->setText(m_lastParams.empty() ? std::string("(nessun parametro)") : m_lastParams);
    // saveAppPreferences reads this flag at exit to tell whether the viewer was reached in this
    // run.
    if (sceneName() == viewerScene) m_ctx.app.visiteShowquote = true;
}

void PlaceholderScene::onBackListener() { m_ctx.runtime.scenes().gotoScene(homeScene, 200); }

}  // namespace app
