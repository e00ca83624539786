// The home screen inside the whole app: a theme picked on it reaches the preference store at the
// next suspend, and the next start shows it again.
#include "app/velmora_app.h"
#include "engine/inspect.h"
#include "platform/fake/fake_platform.h"
#include "screens/scene1/scene1.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the complete application through several starts against one fake platform, to check what
// survives a restart and which screen gets a back press. The platform lives as long as AppRun
// while each launch replaces the runtime and the app, so stored preferences are the link between
// two starts. Tests launch, send taps or keys, advance the clock and then read the scene, the
// colours or the alerts. The helpers flush input before they return, but timed effects still need
// an advance. This constant must carry a start as far as the home screen, which launch asserts.
constexpr double pastStartup = 3400;

class AppRun {
public:
    AppRun() : m_os(platform::deviceProfiles().front(), VELMORA_TEST_RESOURCE_DIR) {
        m_os.permissions().setGranted(platform::postNotificationsPermission, true);
    }
    ~AppRun() { kill(); }

    // Can be called again for a restart, since it first tears down any earlier run. The scenes are
    // registered between construction and start: registering needs the app's context, and starting
    // needs the scenes to exist. The assertions need a void return type.
    void launch() {
        kill();
        engine::RuntimeOptions options;
        options.resourceDir = VELMORA_TEST_RESOURCE_DIR;
        m_runtime = engine::Runtime::create(options);
        ASSERT_TRUE(m_runtime);
        m_app = std::make_unique<app::VelmoraApp>(*m_runtime, m_os.services(), [](std::string_view) {});
        screens::scene1::registerScene1(m_app->context());
        m_app->start();
        advance(pastStartup);
        ASSERT_EQ(m_runtime->scenes().currentName(), app::homeScene);
    }
    // The app goes first because it was built on a reference to the runtime.
    void kill() {
        m_app.reset();
        m_runtime.reset();
    }
    // Platform answers held back by the fake are delivered after the time step, so they have
    // reached the app before the caller's next check.
    void advance(double ms) {
        m_runtime->advance(ms);
        m_os.deliverDeferred();
    }
    // Begins and ends the touch at the same point, so that it cannot be taken for a scroll.
    void tap(const std::string& name) {
        auto o = engine::findByName(m_runtime->stage(), name);
        ASSERT_TRUE(o) << name;
        const auto at = o->contentBounds().center();
        m_runtime->postTouch(engine::TouchPhase::Began, at.x, at.y);
        m_runtime->postTouch(engine::TouchPhase::Ended, at.x, at.y);
        m_runtime->flush();
    }
    void tapText(const std::string& text) {
        auto t = engine::findVisibleText(m_runtime->stage(), text);
        ASSERT_TRUE(t) << text;
        const auto at = t->contentBounds().center();
        m_runtime->postTouch(engine::TouchPhase::Began, at.x, at.y);
        m_runtime->postTouch(engine::TouchPhase::Ended, at.x, at.y);
        m_runtime->flush();
    }
    void key(const std::string& name) {
        m_runtime->postKey({name, engine::KeyPhase::Down});
        m_runtime->flush();
    }
    std::string scene() const { return m_runtime->scenes().currentName(); }
    // The cast is unchecked and the lookup is dereferenced, so call this only while the home scene
    // is loaded.
    screens::scene1::Scene1& home() {
        return static_cast<screens::scene1::Scene1&>(*m_runtime->scenes().find(app::homeScene));
    }

    platform::fake::FakePlatform& os() { return m_os; }
    engine::Runtime& runtime() { return *m_runtime; }
    app::AppContext& ctx() { return m_app->context(); }

private:
    // Members are destroyed in reverse order, so the platform must stay declared first: both the
    // runtime and the app have to be gone before it.
    platform::fake::FakePlatform m_os;
    std::unique_ptr<engine::Runtime> m_runtime;
    std::unique_ptr<app::VelmoraApp> m_app;
};

TEST(HomeInTheApp, APickedThemeIsStoredAtSuspendAndRestoredAtTheNextStart) {
    AppRun run;
    run.launch();
    run.tap("appbar right palette touch");
    run.advance(600);
    run.tap("tema 7");
    run.tap("theme close");
    run.advance(700);
    // The theme on screen is already 7, yet the store still holds 2, which shows that picking
    // alone writes nothing. The suspend below is what saves it.
    EXPECT_EQ(platform::numberField(run.os().preferences().category("app"), "indiceDelTema"), 2);

    run.runtime().postSystemEvent({engine::SystemEventType::ApplicationSuspend, {}});
    run.runtime().flush();
    EXPECT_EQ(platform::numberField(run.os().preferences().category("app"), "indiceDelTema"), 7);

    // Nothing in memory outlives this, so the 7 found after the next launch can only have come
    // from the store.
    run.kill();
    run.launch();
    EXPECT_EQ(run.ctx().c.indice(), 7);
    const auto& sport = *run.home().list().find("Sport");
    EXPECT_EQ(sport.top, style::Colors::theme(7).first);
    EXPECT_EQ(sport.bottom, style::Colors::theme(7).second);
}

// A second back press while a screen is leaving (its 200 ms cross-fade) belongs to the screen
// going away: it is swallowed, never taken by the one coming in. A press once the fade is over
// is the new screen's again.
TEST(HomeInTheApp, ABackKeyDuringADepartureIsSwallowed) {
    AppRun run;
    run.launch();
    run.tapText("Tutte le frasi");
    run.advance(600);
    ASSERT_EQ(run.scene(), app::viewerScene);
    run.key("back");
    // Only 30 ms into the fade the home scene already counts as current, though the viewer is
    // still leaving. The next key press falls into that gap.
    run.advance(30);
    ASSERT_EQ(run.scene(), app::homeScene);
    run.key("back");
    run.advance(300);
    // The streamed title is evaluated only on failure, when the history is not empty, so front()
    // has an element to read.
    EXPECT_TRUE(run.os().alerts().history().empty()) << run.os().alerts().history().front().title;
    run.key("back");
    ASSERT_EQ(run.os().alerts().history().size(), 1u);
    EXPECT_EQ(run.os().alerts().history().front().message, "Sei sicuro di voler uscire?");
}

TEST(HomeInTheApp, ABackKeyDuringTheReturnToSearchIsSwallowed) {
    AppRun run;
    run.launch();
    run.tapText("Ricerca");
    run.advance(600);
    ASSERT_EQ(run.scene(), app::searchScene);
    run.tap("field");
    run.runtime().postText("amore");
    run.runtime().flush();
    run.tap("done");
    // Covers the 50 ms between submitting and searching, so the results are listed before the
    // first one is tapped.
    run.advance(400);
    run.tap("row 1");
    run.advance(600);
    ASSERT_EQ(run.scene(), app::viewerScene);
    run.key("back");
    run.advance(30);
    ASSERT_EQ(run.scene(), app::searchScene);
    run.key("back");
    // The search screen acts on a back key only after 200 ms and then fades, so the wait must
    // outlast both before staying put proves anything. The same wait after the next press is
    // enough to arrive home.
    run.advance(800);
    EXPECT_EQ(run.scene(), app::searchScene);
    run.key("back");
    run.advance(800);
    EXPECT_EQ(run.scene(), app::homeScene);
}

}  // namespace
