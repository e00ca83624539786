#pragma once
// One app context over the fake platform and a headless runtime on virtual time, with a plain
// scene current so that panels have a screen to open over. Touches go in as a finger would
// make them: down, moves, up.

#include "app/app_context.h"
#include "engine/inspect.h"
#include "platform/fake/fake_platform.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace velmora::testing {

inline const platform::DeviceProfile& profile(const std::string& id) {
    for (const auto& p : platform::deviceProfiles())
        if (p.id == id) return p;
    ADD_FAILURE() << "no device profile " << id;
    return platform::deviceProfiles().front();
}

class BlankScene final : public engine::Scene {};

class UiFixture {
public:
    // `alerts`: alerts of the test's own instead of the fake's (to draw them, say).
    explicit UiFixture(const platform::DeviceProfile& device = platform::deviceProfiles().front(),
                       bool withBlankScene = true, platform::Alerts* alerts = nullptr)
        : m_os(device, VELMORA_TEST_RESOURCE_DIR) {
        engine::RuntimeOptions options;
        options.device = device;
        options.resourceDir = VELMORA_TEST_RESOURCE_DIR;
        std::string error;
        m_runtime = engine::Runtime::create(options, &error);
        if (!m_runtime) throw std::runtime_error(error);
        const platform::Services fake = m_os.services();
        const platform::Services services{fake.clock,   fake.preferences, fake.files,    fake.notifications,
                                          alerts ? *alerts : fake.alerts, fake.share,  fake.store,
                                          fake.url,     fake.clipboard,   fake.gallery,  fake.permissions,
                                          fake.system,  fake.deferred};
        m_ctx = std::make_unique<app::AppContext>(*m_runtime, services,
                                                  [this](std::string_view line) { m_console.emplace_back(line); });
        m_ctx->app.platform = m_os.system().platformName();
        m_ctx->app.targetAppStore = m_os.system().targetStore();
        m_ctx->app.isSimulator = m_os.system().isSimulator();
        m_ctx->app.notificationService = m_ctx->app.storeHasNotifications() || m_ctx->app.isSimulator;
        m_ctx->myModules.includeStatusBar = true;
        if (withBlankScene) {
            m_runtime->scenes().registerScene("blank", [] { return std::make_unique<BlankScene>(); });
            m_runtime->scenes().gotoScene("blank");
            m_runtime->flush();
        }
    }
    ~UiFixture() {
        // The scenes and their panels refer to the context: they go before it, as in the app.
        m_runtime->tweens().clear();
        m_runtime->timers().cancelAll();
        m_runtime->scenes().destroyAll();
        m_ctx.reset();
        m_runtime.reset();
    }

    platform::fake::FakePlatform& os() { return m_os; }
    engine::Runtime& runtime() { return *m_runtime; }
    app::AppContext& ctx() { return *m_ctx; }
    engine::Stage& stage() { return m_runtime->stage(); }
    const engine::ContentArea& area() const { return m_runtime->content(); }

    // Sets the build the app-wide values describe (and what the platform reports).
    void setBuild(const std::string& platformName, const std::string& store, bool simulator = false) {
        m_os.system().setPlatformName(platformName);
        m_os.system().setTargetStore(store);
        m_os.system().setIsSimulator(simulator);
        m_ctx->app.platform = platformName;
        m_ctx->app.targetAppStore = store;
        m_ctx->app.isSimulator = simulator;
        m_ctx->app.notificationService = m_ctx->app.storeHasNotifications() || simulator;
    }

    void advance(double ms) {
        m_runtime->advance(ms);
        m_os.deliverDeferred();
    }
    void touch(engine::TouchPhase phase, engine::Point at) {
        m_runtime->postTouch(phase, at.x, at.y);
        m_runtime->flush();
    }
    void down(engine::Point at) { touch(engine::TouchPhase::Began, at); }
    void move(engine::Point at) { touch(engine::TouchPhase::Moved, at); }
    void up(engine::Point at) { touch(engine::TouchPhase::Ended, at); }
    void tap(engine::Point at) {
        down(at);
        up(at);
    }
    // A finger that goes down at `from`, moves to `to` in steps one frame apart and lifts there.
    void drag(engine::Point from, engine::Point to, int steps = 8) {
        down(from);
        for (int i = 1; i <= steps; ++i) {
            advance(engine::kFrameMs);
            const double t = static_cast<double>(i) / steps;
            move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        up(to);
    }

    std::shared_ptr<engine::DisplayObject> named(const std::string& name) const {
        return engine::findByName(m_runtime->stage(), name);
    }
    bool visible(const std::string& name) const { return engine::findVisibleByName(m_runtime->stage(), name) != nullptr; }
    engine::Box bounds(const std::string& name) const {
        auto o = named(name);
        EXPECT_TRUE(o) << "no object named " << name;
        return o ? o->contentBounds() : engine::Box{};
    }
    engine::Point centreOf(const std::string& name) const { return bounds(name).center(); }

    // The colour the screen shows at a point, from a fresh picture of the whole screen.
    engine::Color pixelAt(engine::Point content) {
        auto shot = m_runtime->screenshot();
        const engine::Point px = area().toPixels(content);
        const int x = static_cast<int>(px.x), y = static_cast<int>(px.y);
        Uint8 r = 0, g = 0, b = 0, a = 0;
        const auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], shot->format, &r, &g, &b, &a);
        return {r / 255.0, g / 255.0, b / 255.0, a / 255.0};
    }

    std::vector<std::string>& console() { return m_console; }

private:
    platform::fake::FakePlatform m_os;
    std::unique_ptr<engine::Runtime> m_runtime;
    std::unique_ptr<app::AppContext> m_ctx;
    std::vector<std::string> m_console;
};

}  // namespace velmora::testing
