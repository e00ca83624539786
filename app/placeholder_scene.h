#pragma once
// The screens still to come (viewer, search, reminder settings) show their name and the
// parameters they were opened with, and go back to the home screen on the back key, so that
// every road through the app can already be walked and checked.

#include "app/app_context.h"

#include "engine/scene.h"
#include "engine/text.h"

#include <memory>
#include <string>

namespace app {

class PlaceholderScene final : public engine::Scene {
public:
    PlaceholderScene(AppContext& ctx, std::string title);
    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;
    void onBackListener() override;

    const std::string& lastParams() const { return m_lastParams; }

private:
    AppContext& m_ctx;
    std::string m_title;
    std::shared_ptr<engine::Text> m_params;
    std::string m_lastParams;
};

std::string describeParams(const SceneParams& params);

// Registers every scene but the startup one: the built screens, and placeholders for the others.
void registerRemainingScenes(AppContext& ctx);

}  // namespace app
