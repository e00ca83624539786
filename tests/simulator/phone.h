/*
 * Creates a runtime for a device profile, registers the script commands, launches the app on a
 * data folder of its own and delivers the start event, all in the constructor. Scripts given to
 * run() share one registry, session and input driver, so each goes on from where the last one
 * stopped. ok() has to be asked first, because a runtime that could not be created leaves the app
 * and the input driver unset.
 */
#pragma once
// The whole app as the simulator runs it, headless on virtual time, driven by script lines: what
// the simulator's own tests and the accessibility tests talk to.

#include "engine/input_driver.h"
#include "engine/runtime.h"
#include "platform/device_profile.h"
#include "simulator/script/engine_commands.h"
#include "simulator/script/interpreter.h"
#include "simulator/velmora_launch.h"
#include "tests/support/temp_dir.h"

#include <memory>
#include <sstream>
#include <string>

namespace simulator {

struct Flags {
    bool shareFails = false;
    bool storeUnavailable = false;
    bool noFrame = false;
    bool verbose = false;
};

class Phone {
public:
    explicit Phone(const std::string& device = "android-phone", Flags flags = {},
                   engine::DisplayMode display = engine::DisplayMode::Headless) {
        engine::RuntimeOptions options;
        // The name must be one that findDeviceProfile knows, as its result is used at once.
        options.device = *platform::findDeviceProfile(device);
        options.resourceDir = VELMORA_TEST_RESOURCE_DIR;
        options.display = display;
        options.windowScale = 0.2;
        std::string error;
        m_runtime = engine::Runtime::create(options, &error);
        if (!m_runtime) return;
        registerEngineCommands(m_commands, m_session);
        LaunchContext launch{m_dir.path() / "data", VELMORA_TEST_RESOURCE_DIR, false, &m_commands, {}, {}};
        launch.shareFails = flags.shareFails;
        launch.storeUnavailable = flags.storeUnavailable;
        launch.noFrame = flags.noFrame;
        launch.verbose = flags.verbose;
        m_app = launchVelmora(*m_runtime, launch);
        m_input = std::make_unique<engine::InputDriver>(*m_runtime);
        // Posted after the launch, so the app is there to receive it. flush() handles it before
        // the constructor returns.
        m_runtime->postSystemEvent({engine::SystemEventType::ApplicationStart, {}});
        m_runtime->flush();
    }
    // The app goes while the runtime it was launched on still exists.
    ~Phone() {
        m_app.reset();
        m_runtime.reset();
    }
    bool ok() const { return static_cast<bool>(m_runtime); }
    engine::Runtime& runtime() { return *m_runtime; }
    const std::filesystem::path dataDir() const { return m_dir.path() / "data"; }

    // Runs script lines; what they print, or the error that stopped them.
    std::string run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out, err;
        const int code = runScript(in, "test", m_commands, *m_runtime, *m_input, out, err);
        // After an error, whatever the script had already printed is dropped, and callers look for
        // the word ERROR.
        return code == 0 ? out.str() : "ERROR " + err.str();
    }
    void end() { m_app.reset(); }

private:
    // Declared first and so destroyed last, after everything that uses the data folder.
    testsupport::TempDir m_dir;
    std::unique_ptr<engine::Runtime> m_runtime;
    CommandRegistry m_commands;
    SessionState m_session;
    std::shared_ptr<void> m_app;
    std::unique_ptr<engine::InputDriver> m_input;
};

}  // namespace simulator
