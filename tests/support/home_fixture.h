#pragma once
// The home screen built on the fake platform, entered from a stand-in startup scene as the app
// enters it, with stand-ins for the screens it leads to that record what they were opened with.

#include "screens/scene1/scene1.h"
#include "support/ui_fixture.h"

#include <any>
#include <optional>
#include <string>
#include <vector>

namespace velmora::testing {

struct Arrival {
    std::string scene;
    std::optional<app::SceneParams> params;
};

class RecordingScene final : public engine::Scene {
public:
    RecordingScene(std::string name, std::vector<Arrival>& arrivals) : m_name(std::move(name)), m_arrivals(arrivals) {}
    void show(const engine::SceneEvent& e) override {
        if (e.phase != engine::ScenePhase::Will) return;
        const auto* p = e.param<app::SceneParams>();
        m_arrivals.push_back({m_name, p ? std::optional<app::SceneParams>(*p) : std::nullopt});
    }

private:
    std::string m_name;
    std::vector<Arrival>& m_arrivals;
};

class HomeFixture : public UiFixture {
public:
    explicit HomeFixture(const platform::DeviceProfile& device = platform::deviceProfiles().front(),
                         platform::Alerts* alerts = nullptr)
        : UiFixture(device, false, alerts) {
        auto& scenes = runtime().scenes();
        for (const char* name : {app::presentationScene, app::viewerScene, app::searchScene, app::reminderScene})
            scenes.registerScene(name, [this, n = std::string(name)] { return std::make_unique<RecordingScene>(n, arrivals); });
        screens::scene1::registerScene1(ctx());
        os().permissions().setGranted(platform::postNotificationsPermission, true);
        ctx().myModules.scheduler = std::make_unique<services::NotificationScheduler>(services::NotificationScheduler::Dependencies{
            runtime().timers(), &os().notifications(), os().permissions(), os().clock(), ctx().myModules.database,
            ctx().myModules.reminders, ctx().random, {}});
    }

    // Startup, then the home screen with its 300 ms cross-fade, fully appeared.
    void enterHome() {
        auto& scenes = runtime().scenes();
        scenes.gotoScene(app::presentationScene);
        runtime().flush();
        scenes.gotoScene(app::homeScene, 300);
        runtime().flush();
        advance(400);
        arrivals.clear();
    }

    screens::scene1::Scene1& home() {
        return static_cast<screens::scene1::Scene1&>(*runtime().scenes().find(app::homeScene));
    }
    void back() {
        if (auto* s = runtime().scenes().current()) s->onBackListener();
        runtime().flush();
    }
    // Where a row sits on the screen now.
    engine::Point rowCentre(const std::string& category) {
        auto* row = home().list().find(category);
        EXPECT_TRUE(row) << category;
        return row ? row->touch->contentBounds().center() : engine::Point{};
    }

    std::vector<Arrival> arrivals;
};

}  // namespace velmora::testing
