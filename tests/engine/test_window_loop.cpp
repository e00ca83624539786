// The window's run loop on SDL's dummy display: however it ends, what the app queued on its
// way out (its applicationExit) is handled before run() returns, and only once.
#include "engine/runtime.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
namespace {

class WindowLoop : public ::testing::Test {
protected:
    void SetUp() override {
        // A window that needs no desktop, wherever the tests run.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        RuntimeOptions options;
        options.display = DisplayMode::Window;
        options.windowScale = 0.2;
        options.resourceDir = VELMORA_TEST_RESOURCE_DIR;
        std::string error;
        rt = Runtime::create(options, &error);
        if (!rt) GTEST_SKIP() << "no window on SDL's dummy display here: " << error;
        rt->addSystemEventListener([this](const SystemEvent& e) {
            if (e.type == SystemEventType::ApplicationExit) ++exits;
        });
        // However a test goes wrong, the loop does not run for ever.
        rt->timers().performWithDelay(5000, [this](const TimerEvent&) { rt->requestQuit(); });
    }
    void TearDown() override { rt.reset(); }

    // What the simulator's exit handler does: queue the exit, then ask the loop to stop.
    void endTheApp() {
        rt->postSystemEvent({SystemEventType::ApplicationExit, {}});
        rt->requestQuit();
    }

    std::unique_ptr<Runtime> rt;
    int exits = 0;
};

TEST_F(WindowLoop, AnAppEndingItselfFromATimerRunsItsExitHandlers) {
    rt->timers().performWithDelay(50, [this](const TimerEvent&) { endTheApp(); });
    rt->run();
    EXPECT_EQ(exits, 1);
}

TEST_F(WindowLoop, AnAppEndingItselfFromAKeyRunsItsExitHandlersOnce) {
    rt->addKeyListener([this](const KeyEvent& k) {
        if (k.phase == KeyPhase::Down) endTheApp();
        return true;
    });
    rt->timers().performWithDelay(30, [this](const TimerEvent&) { rt->postKey({"x", KeyPhase::Down}); });
    rt->run();
    EXPECT_EQ(exits, 1);
}

TEST_F(WindowLoop, ClosingTheWindowRunsTheExitHandlersOnce) {
    rt->timers().performWithDelay(30, [](const TimerEvent&) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    rt->run();
    EXPECT_EQ(exits, 1);
}

TEST_F(WindowLoop, CtrlWithALetterIsTheSimulatorsKeyAndNoText) {
    std::vector<std::string> keys;
    rt->addKeyListener([&keys](const KeyEvent& k) {
        if (k.phase == KeyPhase::Down) keys.push_back(k.keyName);
        return true;
    });
    rt->timers().performWithDelay(30, [](const TimerEvent&) {
        for (const Uint16 mod : {Uint16(KMOD_LCTRL), Uint16(KMOD_NONE)}) {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_r;
            key.key.keysym.mod = mod;
            SDL_PushEvent(&key);
        }
    });
    rt->timers().performWithDelay(200, [this](const TimerEvent&) { rt->requestQuit(); });
    rt->run();
    EXPECT_EQ(keys, (std::vector<std::string>{"ctrl+r", "r"}));
}

}  // namespace
}  // namespace engine
