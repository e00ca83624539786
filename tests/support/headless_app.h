#pragma once
// Runs an app headless on virtual time, for tests: the fixture that screen tests build on.
//
// The app plugs in through a Launcher: given a fresh runtime and the launch's facts, it installs
// the app (scenes, listeners) and returns whatever must live as long as that "process" (the app
// object, say); a test hands its fake platform to the launcher by capturing it, and the platform
// outlives restarts as a phone's storage does. Without a launcher the runtime is empty and a test
// adds its own scenes.
//
// restart() ends the process (with applicationExit, or killed without one) and launches a new one
// on the same data directory. shot() writes a PNG of the screen into the shot directory
// ($VELMORA_TEST_SHOTS, else velmora-test-shots under the system's temporary directory), named
// after the running test unless a name is given.

#include "engine/input_driver.h"
#include "engine/inspect.h"
#include "engine/runtime.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct LaunchInfo {
    std::filesystem::path dataDir;
    int launch = 1;  // 1 for the first process, 2 after the first restart, ...
};

using Launcher = std::function<std::shared_ptr<void>(engine::Runtime&, const LaunchInfo&)>;

struct HeadlessOptions {
    std::string device = "android-phone";
    engine::Orientation orientation = engine::Orientation::Portrait;
    std::filesystem::path dataDir;  // empty: a fresh temporary directory, removed afterwards
    std::filesystem::path resourceDir = VELMORA_TEST_RESOURCE_DIR;
    Launcher launch;
    bool sendStart = true;          // post applicationStart once the app is installed

    HeadlessOptions() = default;
    explicit HeadlessOptions(Launcher launcher) : launch(std::move(launcher)) {}
    HeadlessOptions& onDevice(std::string id) { device = std::move(id); return *this; }
    HeadlessOptions& inOrientation(engine::Orientation o) { orientation = o; return *this; }
    HeadlessOptions& withDataDir(std::filesystem::path dir) { dataDir = std::move(dir); return *this; }
};

enum class Ending { Exit, Kill };

class HeadlessApp {
public:
    explicit HeadlessApp(HeadlessOptions options = {});
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    engine::Runtime& runtime() { return *m_runtime; }
    engine::Stage& stage() { return m_runtime->stage(); }
    engine::SceneManager& scenes() { return m_runtime->scenes(); }
    engine::InputDriver& input() { return *m_input; }
    const std::filesystem::path& dataDir() const { return m_dataDir; }
    int launchCount() const { return m_launch; }
    // The launcher's object of the running process, cast back by the test.
    template <class T>
    T* app() const {
        return static_cast<T*>(m_app.get());
    }

    void advance(double ms) { m_input->wait(ms); }
    void tap(double x, double y) { m_input->tap(x, y); }
    // Taps the centre of the topmost visible text showing `text`; false when there is none.
    bool tapText(const std::string& text);
    void drag(double x1, double y1, double x2, double y2, double ms) { m_input->drag(x1, y1, x2, y2, ms); }
    void touch(engine::TouchPhase phase, double x, double y) { m_input->touch(phase, x, y); }
    void key(const std::string& name) { m_input->key(name); }
    void suspend() { system(engine::SystemEventType::ApplicationSuspend); }
    void resume() { system(engine::SystemEventType::ApplicationResume); }
    void exitApp() { system(engine::SystemEventType::ApplicationExit); }

    void restart(Ending ending = Ending::Exit);

    std::string sceneName() const { return m_runtime->scenes().currentName(); }
    std::vector<engine::TextInfo> texts() const { return engine::visibleTexts(m_runtime->stage()); }
    std::vector<std::string> textStrings() const;
    std::string dumpTree() const { return engine::dumpTree(m_runtime->stage()); }

    std::filesystem::path shot(const std::string& name = {});
    static std::filesystem::path shotDir();

private:
    void system(engine::SystemEventType type);
    void start();
    void stop(Ending ending);

    HeadlessOptions m_options;
    std::optional<TempDir> m_tempDir;
    std::filesystem::path m_dataDir;
    int m_launch = 0;
    std::unique_ptr<engine::Runtime> m_runtime;
    std::unique_ptr<engine::InputDriver> m_input;
    std::shared_ptr<void> m_app;
};

}  // namespace testsupport
