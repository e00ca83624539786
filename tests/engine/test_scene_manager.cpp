/*
 * Checks the order in which SceneManager creates, shows, hides and destroys scenes, and what it
 * does to their views meanwhile. Scenes made by the fixture append each phase to one shared log,
 * which the tests compare as a whole. gotoScene() and removeScene() only leave requests, and
 * applyPending() begins carrying them out. A timed transition then needs runFor(), which steps the
 * clock and calls update() frame by frame. A last test covers typed reads of SceneVariables.
 */
#include "engine/scene_manager.h"

#include "engine/shapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Writes one line per phase, such as "b show will (hello)", to a log it doesn't own. The optional
// hook gets the phase name after the line is written, so whatever it requests is logged later than
// the phase that asked for it.
class LoggingScene : public Scene {
public:
    LoggingScene(Log& log, std::function<void(LoggingScene&, const std::string&)> hook = {})
        : m_log(log), m_hook(std::move(hook)) {}
    void create(const SceneEvent& e) override { note("create", e); }
    void show(const SceneEvent& e) override { note(e.phase == ScenePhase::Will ? "show will" : "show did", e); }
    void hide(const SceneEvent& e) override { note(e.phase == ScenePhase::Will ? "hide will" : "hide did", e); }
    void destroy(const SceneEvent& e) override { note("destroy", e); }

private:
    void note(const std::string& what, const SceneEvent& e) {
        std::string line = sceneName() + " " + what;
        // The pointer is null when the goto carried no string, and the line then ends without
        // brackets.
        if (const auto* p = e.param<std::string>()) line += " (" + *p + ")";
        m_log.push_back(line);
        // The default hook is empty, and calling an empty std::function throws.
        if (m_hook) m_hook(*this, what);
    }
    Log& m_log;
    std::function<void(LoggingScene&, const std::string&)> m_hook;
};

struct ScenesTest : ::testing::Test {
    // Members are destroyed in reverse order, so the log, clock and stage declared here outlive
    // the scene manager and the scenes that refer to them.
    Log log;
    Clock clock;
    Stage stage{ContentArea::forDevice(*platform::findDeviceProfile("android-phone"), Orientation::Portrait)};
    SceneManager scenes{stage, clock};

    void add(const std::string& name, std::function<void(LoggingScene&, const std::string&)> hook = {}) {
        // The hook is captured by value because the factory outlives this call and may run again,
        // as it does when a removed scene is visited once more.
        scenes.registerScene(name, [this, hook] { return std::make_unique<LoggingScene>(log, hook); });
    }
    void runFor(double ms) {
        const double end = clock.now() + ms;
        // Runs whole frames, so it may end slightly past ms. The 1e-9 stops a rounding error in
        // the sum of frames from adding one more.
        while (clock.now() < end - 1e-9) {
            clock.stepFrame();
            scenes.update();
        }
    }
};

TEST_F(ScenesTest, CrossFadeRunsWillAndDidOnBothScenesInOrder) {
    add("a");
    add("b");
    scenes.gotoScene("a");
    scenes.applyPending();
    EXPECT_EQ(log, (Log{"a create", "a show will", "a show did"}));
    log.clear();

    scenes.gotoScene("b", 300, std::string("hello"));
    scenes.applyPending();
    EXPECT_EQ(log, (Log{"b create (hello)", "a hide will (hello)", "b show will (hello)"}));
    EXPECT_EQ(scenes.currentName(), "b");
    EXPECT_EQ(scenes.previousName(), "a");
    EXPECT_TRUE(scenes.inTransition());
    runFor(150);
    // The old scene fades from 1 to 0 over 300 ms, so 150 ms leave 0.5. One frame of 16.7 ms would
    // shift that by about 0.056, hence the tolerance.
    EXPECT_NEAR(scenes.find("a")->view().alpha(), 0.5, 0.06) << "both views visible, crossing";
    EXPECT_TRUE(scenes.find("b")->view().isVisible());
    EXPECT_EQ(scenes.find("b")->view().alpha(), 1) << "the new scene is drawn as it is, under the old one";
    EXPECT_FALSE(stage.scenesInteractive()) << "no touches while the scenes cross";
    EXPECT_TRUE(scenes.find("a")->view().isComposited() && !scenes.find("b")->view().isComposited())
        << "the old scene is blended over it as one picture";
    EXPECT_EQ(stage.scenesLayer().indexOf(scenes.find("a")->view()), 1) << "the old scene lies over the new";
    EXPECT_EQ(scenes.screenLabel(), "a>b");
    // 150 + 200 = 350 ms, past the end of the 300 ms fade.
    runFor(200);
    EXPECT_FALSE(scenes.find("a")->view().isComposited() || scenes.find("b")->view().isComposited());
    EXPECT_EQ(stage.scenesLayer().indexOf(scenes.find("b")->view()), 1) << "the new scene on top once alone";
    EXPECT_EQ(scenes.screenLabel(), "b");
    EXPECT_EQ(log, (Log{"b create (hello)", "a hide will (hello)", "b show will (hello)", "a hide did (hello)",
                        "b show did (hello)"}));
    EXPECT_FALSE(scenes.find("a")->view().isVisible());
    EXPECT_TRUE(stage.scenesInteractive());

    log.clear();
    scenes.gotoScene("a", 0);
    // With no duration all four phases run inside this one call, and no update() is needed.
    scenes.applyPending();
    EXPECT_EQ(log, (Log{"b hide will", "a show will", "b hide did", "a show did"})) << "a stays loaded: no create";
}

TEST_F(ScenesTest, RequestsFromInsidePhasesWaitForTheTransitionToEnd) {
    add("start");
    // Like a home screen that removes the startup scene it came from, while still fading in.
    add("home", [this](LoggingScene&, const std::string& phase) {
        // While "home" is being created previousName() already gives "start", the scene about to
        // be hidden.
        if (phase == "create") scenes.removeScene(scenes.previousName());
        if (phase == "show did") scenes.gotoScene("next", 0);
    });
    add("next");
    scenes.gotoScene("start");
    scenes.applyPending();
    scenes.gotoScene("home", 300);
    scenes.applyPending();
    EXPECT_TRUE(scenes.isLoaded("start")) << "removal waits: the scene is still on screen";
    runFor(400);
    EXPECT_FALSE(scenes.isLoaded("start"));
    EXPECT_EQ(scenes.currentName(), "next");
    // The log is never cleared here. The six lines before these eight cover the creation and
    // showing of "start" and the beginning of the fade to "home".
    const Log tail(log.end() - 8, log.end());
    EXPECT_EQ(tail, (Log{"start hide did", "home show did", "start destroy", "next create", "home hide will",
                         "next show will", "home hide did", "next show did"}))
        << "the removal, then the next goto, each after the transition before it";
}

TEST_F(ScenesTest, TheCurrentSceneCannotBeRemovedAndGotoItselfReshows) {
    add("a");
    scenes.gotoScene("a");
    scenes.removeScene("a");
    scenes.applyPending();
    EXPECT_TRUE(scenes.isLoaded("a"));
    log.clear();
    scenes.gotoScene("a", 200, std::string("again"));
    scenes.applyPending();
    // Despite the 200 ms, all four phases are logged by a single applyPending(). The hide finishes
    // before the show begins, unlike between two scenes, and the loaded scene is neither destroyed
    // nor created again.
    EXPECT_EQ(log, (Log{"a hide will (again)", "a hide did (again)", "a show will (again)", "a show did (again)"}));
    EXPECT_TRUE(scenes.find("a")->view().isVisible());
}

TEST_F(ScenesTest, RemovedSceneIsBuiltAfreshAndItsTimersGuardExpires) {
    add("a");
    add("b");
    scenes.gotoScene("a");
    scenes.applyPending();
    // A weak pointer watches the guard without keeping it alive. It expires only when the last
    // shared owner has let go.
    std::weak_ptr<const void> life = scenes.find("a")->lifetime();
    scenes.gotoScene("b");
    // Asked for while "a" is still current. The goto is carried out first, so "a" is off screen by
    // the time it is removed, all in one applyPending().
    scenes.removeScene("a");
    scenes.applyPending();
    EXPECT_TRUE(life.expired());
    log.clear();
    scenes.gotoScene("a");
    scenes.applyPending();
    EXPECT_EQ(log.front(), "a create");
}

TEST_F(ScenesTest, DestroyAllEndsEverySceneEvenInTheMiddleOfAFade) {
    add("a");
    add("b");
    add("c");
    scenes.gotoScene("a");
    scenes.applyPending();
    scenes.gotoScene("b", 300);
    scenes.applyPending();
    scenes.gotoScene("c");  // still waiting for the fade
    runFor(100);
    log.clear();
    scenes.destroyAll();
    // Neither scene gets its missing "hide did" or "show did" first.
    EXPECT_EQ(log, (Log{"a destroy", "b destroy"})) << "destroyed, the pending goto dropped";
    EXPECT_FALSE(scenes.isLoaded("a"));
    EXPECT_FALSE(scenes.isLoaded("b"));
    EXPECT_EQ(scenes.current(), nullptr);
    EXPECT_TRUE(stage.scenesInteractive());
    // Longer than the 200 ms the fade had left, so a surviving request for "c" would have been
    // carried out by now.
    runFor(500);
    EXPECT_FALSE(scenes.isLoaded("c"));
}

TEST(SceneVariables, TypedReads) {
    // Each value is read back by the getter matching the type it was stored with, and the text "0"
    // is not parsed into a number.
    SceneVariables v;
    v.set("rate", std::string("0"));
    v.set("cantidadVecesAbierta", std::int64_t{3});
    v.set("isInterstitial", true);
    EXPECT_EQ(v.getString("rate"), "0");
    EXPECT_EQ(v.getNumber("cantidadVecesAbierta"), 3);
    EXPECT_EQ(v.getBool("isInterstitial"), true);
    EXPECT_FALSE(v.getNumber("rate")) << "a text is not a number";
    EXPECT_FALSE(v.getBool("missing"));
}

}  // namespace
}  // namespace engine
