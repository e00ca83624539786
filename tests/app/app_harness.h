/*
 * Lets a test start, step and stop the app by hand. `launch` builds the runtime and then the app
 * on it; after that nothing moves until the test advances time or posts an event. The helpers that
 * post events and keys flush at once, so their effects can be checked on the next line.
 */
#pragma once
// Runs the whole app headless over the fake platform on virtual time. A restart makes a new
// "process" (runtime and app) over the same platform, whose preferences and files live on, as a
// phone keeps them between launches.

#include "app/velmora_app.h"
#include "platform/fake/fake_platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace app::testing {

class AppHarness {
public:
    explicit AppHarness(const platform::DeviceProfile& profile = platform::deviceProfiles().front())
        : m_profile(profile), m_os(profile, VELMORA_TEST_RESOURCE_DIR) {
        m_os.permissions().setGranted(platform::postNotificationsPermission, true);
    }
    // Stops explicitly because the app's log callback writes to `m_console`, which is declared
    // last and would otherwise be destroyed before the app.
    ~AppHarness() { stop(); }

    platform::fake::FakePlatform& os() { return m_os; }
    // This and the accessors of the app are valid only between `launch` and `stop`. A new launch
    // leaves references taken earlier dangling.
    engine::Runtime& runtime() { return *m_runtime; }
    AppContext& ctx() { return m_app->context(); }
    VelmoraApp& app() { return *m_app; }
    std::vector<std::string>& console() { return m_console; }

    void launch(engine::Orientation orientation = engine::Orientation::Portrait) {
        stop();
        engine::RuntimeOptions options;
        options.device = m_profile;
        options.orientation = orientation;
        options.resourceDir = VELMORA_TEST_RESOURCE_DIR;
        std::string error;
        m_runtime = engine::Runtime::create(options, &error);
        // A failed assertion leaves only this function: the test itself goes on, with no app.
        ASSERT_TRUE(m_runtime) << error;
        m_app = std::make_unique<VelmoraApp>(*m_runtime, m_os.services(),
                                             [this](std::string_view line) { m_console.emplace_back(line); });
        m_app->start();
    }
    // Kills the process without an exit event, as the system may.
    void stop() {
        // The app holds a reference to the runtime, so it goes first.
        m_app.reset();
        m_runtime.reset();
    }

    void advance(double ms) {
        m_runtime->advance(ms);
        // Comes after the time step, so that what the platform deferred during the step is
        // delivered before the test looks.
        m_os.deliverDeferred();
    }
    void post(engine::SystemEventType type) {
        m_runtime->postSystemEvent({type, {}});
        m_runtime->flush();
    }
    void suspend() { post(engine::SystemEventType::ApplicationSuspend); }
    void resume() { post(engine::SystemEventType::ApplicationResume); }
    void exit() { post(engine::SystemEventType::ApplicationExit); }
    void key(const std::string& name) {
        m_runtime->postKey({name, engine::KeyPhase::Down});
        m_runtime->flush();
    }

    std::string scene() const { return m_runtime->scenes().currentName(); }
    platform::Record prefs() { return m_os.preferences().category("app"); }
    // The platform outlives a restart, so the list covers earlier launches too; compare counts
    // taken before and after.
    std::vector<platform::fake::Call> prefWrites() {
        std::vector<platform::fake::Call> writes;
        for (const auto& c : m_os.calls().of("preferences"))
            if (c.name == "write") writes.push_back(c);
        return writes;
    }

private:
    platform::DeviceProfile m_profile;
    platform::fake::FakePlatform m_os;
    std::unique_ptr<engine::Runtime> m_runtime;
    std::unique_ptr<VelmoraApp> m_app;
    std::vector<std::string> m_console;
};

}  // namespace app::testing
