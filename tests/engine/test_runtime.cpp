/*
 * Drives Runtime on virtual time and compares what its callbacks recorded with what was expected.
 * Most tests get the runtime from a HeadlessApp, and one creates and destroys it directly. Input
 * is posted first, and flush() or advance() then runs before anything is checked. Listeners,
 * timers and tweens write to locals captured by reference, so those locals have to outlive the
 * runtime's use of them.
 */
#include "engine/runtime.h"

#include "engine/text.h"
#include "tests/support/headless_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The key posted after the suspend is still delivered while the clock stands still. Only timers
// stop, so the 5000 ms spent suspended add no ticks, and the 1000 ms after the resume give 1000 /
// 100 = 10.
TEST(Runtime, EventsRunInOrderAndSuspendFreezesTheClock) {
    testsupport::HeadlessApp app(testsupport::HeadlessOptions().onDevice("iphone"));
    Runtime& rt = app.runtime();
    std::vector<std::string> log;
    rt.addSystemEventListener([&](const SystemEvent& e) { log.emplace_back(systemEventName(e.type)); });
    rt.addKeyListener([&](const KeyEvent& e) {
        log.push_back("key " + e.keyName);
        return true;  // handled: later listeners do not see it
    });
    rt.addKeyListener([&](const KeyEvent&) {
        log.push_back("second listener");
        return true;
    });
    int ticks = 0;
    rt.timers().performWithDelay(100, [&](const TimerEvent&) { ++ticks; }, Timers::kForever);

    rt.postSystemEvent({SystemEventType::ApplicationSuspend, {}});
    rt.postKey({"back", KeyPhase::Down});
    rt.flush();
    const double frozenAt = rt.clock().now();
    app.advance(5000);
    EXPECT_EQ(rt.clock().now(), frozenAt);
    EXPECT_EQ(ticks, 0);
    app.resume();
    app.advance(1000);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"applicationSuspend", "key back", "applicationResume"}));
}

// The app's listener is registered first yet hears the key second, so system listeners go ahead
// whatever the order of registration. The first key ends at the alert, which returns true. The
// second passes through it and is logged twice.
TEST(Runtime, SystemKeyListenersHearKeysFirst) {
    testsupport::HeadlessApp app;
    std::vector<std::string> log;
    bool alertShown = true;
    app.runtime().addKeyListener([&](const KeyEvent& e) {
        log.push_back("app " + e.keyName);
        return true;
    });
    app.runtime().addSystemKeyListener([&](const KeyEvent& e) {
        log.push_back("alert " + e.keyName);
        return alertShown;  // a modal alert keeps the key from the app
    });
    app.runtime().postKey({"back", KeyPhase::Down});
    app.runtime().flush();
    alertShown = false;
    app.runtime().postKey({"back", KeyPhase::Down});
    app.runtime().flush();
    EXPECT_EQ(log, (std::vector<std::string>{"alert back", "alert back", "app back"}));
}

TEST(Runtime, ListenerMayRemoveItselfWhileBeingCalled) {
    testsupport::HeadlessApp app;
    Runtime& rt = app.runtime();
    int calls = 0;
    // Declared before the listener so that the lambda can capture it by reference. The id is
    // filled in once the call returns, before suspend() sends the first event.
    ListenerId self = 0;
    self = rt.addSystemEventListener([&](const SystemEvent&) {
        ++calls;
        rt.removeListener(self);
    });
    app.suspend();
    app.resume();
    EXPECT_EQ(calls, 1);
}

TEST(Runtime, EndingTheProcessRunsNoTweenOrTimerCallback) {
    // Lives outside the block because the runtime is destroyed at the closing brace, and a
    // callback run by its destructor would still write here. After 100 of 1000 ms both the tween
    // and the timer are pending, so a count could only come from teardown.
    int callbacks = 0;
    {
        RuntimeOptions options;
        options.resourceDir = VELMORA_TEST_RESOURCE_DIR;
        auto rt = Runtime::create(options);
        ASSERT_TRUE(rt);
        auto dot = rt->stage().overlayLayer().add<Group>();
        rt->tweens().to(dot, TweenSpec().alpha(0).time(1000).onCancel([&](DisplayObject&) { ++callbacks; }));
        rt->timers().performWithDelay(1000, [&](const TimerEvent&) { ++callbacks; });
        rt->advance(100);
    }
    EXPECT_EQ(callbacks, 0);
}

TEST(Runtime, RotationChangesTheContentAreaAndRelaysOutTexts) {
    testsupport::HeadlessApp app;
    Runtime& rt = app.runtime();
    auto t = rt.stage().scenesLayer().add<Text>(rt.fontLibrary(), TextOptions("Girami", "DejaVuSans.ttf", 30));
    const double portraitWidth = t->width();
    const std::uint64_t serial = t->layout().serial;
    int resized = 0;
    rt.addResizeListener([&] { ++resized; });
    rt.setOrientation(Orientation::Landscape);
    EXPECT_EQ(resized, 1);
    EXPECT_GT(rt.content().actualWidth, rt.content().actualHeight);
    EXPECT_EQ(rt.renderer().width(), 1920);
    EXPECT_NE(t->layout().serial, serial) << "laid out again at the new scale";
    // The new scale changes the size in device pixels but hardly the width in content units. The
    // 5% leaves room for rounding glyphs to pixels.
    EXPECT_NEAR(t->width(), portraitWidth, 0.05 * portraitWidth);
    auto shot = rt.screenshot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 1920);
    EXPECT_EQ(shot->h, 1080);
}

TEST(Runtime, WaitsAddUpExactlyOnVirtualTime) {
    testsupport::HeadlessApp app;
    std::vector<double> fired;
    app.runtime().timers().performWithDelay(1000, [&](const TimerEvent&) { fired.push_back(app.runtime().clock().now()); });
    // Ten steps of 100 ms must reach the 1000 ms wait without drifting past it, so the timer fires
    // in the last step.
    for (int i = 0; i < 10; ++i) app.advance(100);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 1000, 1e-6);
    app.advance(100000);  // cheap when little happens
    // 1000 + 100000 ms, give or take one frame at 60 per second, about 16.7 ms.
    EXPECT_NEAR(app.runtime().clock().now(), 101000, 1000.0 / 60);
}

}  // namespace
}  // namespace engine
