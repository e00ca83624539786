// velmora: the app in a phone simulator, in a window or headless under a script.
#include "engine/input_driver.h"
#include "engine/runtime.h"
#include "platform/desktop/data_dir.h"
#include "simulator/app_entry.h"
#include "simulator/options.h"
#include "simulator/script/engine_commands.h"
#include "simulator/script/interpreter.h"
#include "simulator/window_keys.h"

#include <fstream>
#include <iostream>

namespace {

int checkDisplay() {
    const engine::Status window = engine::checkWindow();
    if (!window.ok()) std::cerr << window.error << "\n";
    return window.ok() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const simulator::ParsedOptions parsed = simulator::parseOptions(argc, argv);
    if (parsed.exitCode >= 0) return parsed.exitCode;
    const simulator::Options& o = parsed.options;
    if (o.checkDisplay) return checkDisplay();
    if (o.keys) {
        std::cout << simulator::windowKeysHelp();
        return 0;
    }

    std::ifstream file;
    std::istream* script = nullptr;
    if (o.script) {
        if (*o.script == "-") {
            script = &std::cin;
        } else {
            file.open(*o.script);
            if (!file) {
                std::cerr << "cannot read script " << *o.script << "\n";
                return simulator::kScriptErrorExit;
            }
            script = &file;
        }
    }

    // Before anything opens a file in it, so that no store is ever made in a folder others reach.
    if (std::string why; !platform::desktop::prepareDataDir(o.dataDir, &why)) {
        std::cerr << why << "\n";
        return 1;
    }

    engine::RuntimeOptions ro;
    ro.device = parsed.device;
    ro.resourceDir = o.resourceDir;
    ro.display = o.headless ? engine::DisplayMode::Headless : engine::DisplayMode::Window;
    ro.windowScale = o.scale;
    ro.renderEveryFrame = o.stats;
    ro.decodeImagesOffFrame = true;
    ro.windowTitle = "Velmora - " + parsed.device.description + "   [" + simulator::windowKeysTitle() + "]";
    std::string error;
    auto runtime = engine::Runtime::create(ro, &error);
    if (!runtime) {
        std::cerr << error << "\n";
        return 1;
    }

    simulator::CommandRegistry commands;
    simulator::SessionState session;
    simulator::registerEngineCommands(commands, session);
    simulator::LaunchContext launch{o.dataDir, o.resourceDir, o.simulator, &commands, o.prefs, o.openNotification};
    launch.shareFails = o.shareFails;
    launch.storeUnavailable = o.storeUnavailable;
    launch.noFrame = o.noFrame;
    launch.verbose = o.verbose;
    launch.now = o.now;
    launch.utcOffset = o.utcOffset;
    std::shared_ptr<void> app = simulator::selectedApp(o.demo)(*runtime, launch);

    runtime->postSystemEvent({engine::SystemEventType::ApplicationStart, {}});
    runtime->flush();
    if (!o.headless && !o.demo)
        std::cerr << "Velmora on " << parsed.device.id << ", data folder " << o.dataDir.string()
                  << " (its gallery, screenshots and velmora.log)\n"
                  << "Escape is the back key; Ctrl+Q or closing the window quits. --keys lists the other keys.\n";

    int code = 0;
    if (script) {
        engine::InputDriver input(*runtime);
        runtime->present(true);
        code = simulator::runScript(*script, o.script == "-" ? "stdin" : *o.script, commands, *runtime, input,
                                    std::cout, std::cerr);
        if (code == 0 && !session.exited) {
            if (o.headless) {
                // The end of a headless script closes the app, as a user would; an app that
                // ended itself has queued its own applicationExit already.
                if (!runtime->quitRequested())
                    runtime->postSystemEvent({engine::SystemEventType::ApplicationExit, {}});
                runtime->flush();
            } else {
                runtime->run();  // a window stays open for the user from where the script left it
            }
        }
    } else {
        runtime->run();
    }

    if (o.stats) std::cerr << runtime->stats().report();
    app.reset();  // the app goes before the runtime it lives in
    return code;
}
