// The fixture itself: restarts keep the data directory and start a new process; shots are PNGs
// of what the screen shows.
#include "tests/support/headless_app.h"

#include "engine/shapes.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

namespace testsupport {
namespace {

// A tiny app: one scene with a red square; it counts its launches in a file of the data dir.
struct CounterApp {
    int launches = 0;
    std::vector<std::string> events;
};

// The log belongs to the test and collects events across restarts, so it must outlive the
// HeadlessApp; the tests declare it first.
Launcher counterLauncher(std::vector<std::string>* log) {
    return [log](engine::Runtime& rt, const LaunchInfo& info) {
        auto app = std::make_shared<CounterApp>();
        const auto file = info.dataDir / "launches.txt";
        // On the first launch the file is missing, the read fails and launches stays 0, so 1 is
        // written; the second launch reads 1 and writes 2. The reading stream closes at the end of
        // its statement, before the next one truncates the file.
        std::ifstream(file) >> app->launches;
        std::ofstream(file) << ++app->launches;
        rt.addSystemEventListener([log, &rt](const engine::SystemEvent& e) {
            log->push_back(std::string(engine::systemEventName(e.type)));
            // "main" is registered below, still ahead of this event, which is posted once the
            // launcher has returned.
            if (e.type == engine::SystemEventType::ApplicationStart) rt.scenes().gotoScene("main");
        });
        struct Main : engine::Scene {
            void create(const engine::SceneEvent&) override {
                auto r = view().add<engine::Rect>(100, 100);
                r->setPosition(384, 512);
                r->setFillColor({1, 0, 0, 1});
            }
        };
        rt.scenes().registerScene("main", [] { return std::make_unique<Main>(); });
        return std::static_pointer_cast<void>(app);
    };
}

TEST(HeadlessApp, RestartKeepsTheDataDirAndStartsANewProcess) {
    std::vector<std::string> log;
    HeadlessApp app(HeadlessOptions(counterLauncher(&log)));
    EXPECT_EQ(app.sceneName(), "main");
    EXPECT_EQ(app.app<CounterApp>()->launches, 1);
    // A copy, so the check after the restart compares against the earlier value.
    const auto dir = app.dataDir();

    app.restart();
    EXPECT_EQ(app.dataDir(), dir);
    EXPECT_EQ(app.launchCount(), 2);
    EXPECT_EQ(app.app<CounterApp>()->launches, 2) << "the second process reads what the first wrote";
    // No applicationExit comes from a kill, hence the two adjacent starts at the end of the log.
    app.restart(Ending::Kill);
    EXPECT_EQ(log, (std::vector<std::string>{"applicationStart", "applicationExit", "applicationStart",
                                             "applicationStart"}));
}

TEST(HeadlessApp, ShotShowsTheScreen) {
    std::vector<std::string> log;
    HeadlessApp app(HeadlessOptions(counterLauncher(&log)));
    app.advance(100);
    const auto path = app.shot();
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << path;
    EXPECT_EQ(png->w, 1080);
    EXPECT_EQ(png->h, 1920);
    // A fixed format makes the expected values independent of how the PNG stores its pixels: alpha
    // is the top byte, then red, green and blue.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    const auto pixel = [rgba](int x, int y) {
        // The pitch is in bytes and a pixel takes four. With a pitch of 4320, (540, 960) is index
        // 960 * 1080 + 540 = 1037340.
        return static_cast<const Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x];
    };
    EXPECT_EQ(pixel(540, 960), 0xffff0000u) << "the square in the middle";
    EXPECT_EQ(pixel(10, 10), 0xff000000u) << "nothing drawn there";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
}

}  // namespace
}  // namespace testsupport
