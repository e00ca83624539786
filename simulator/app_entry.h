#pragma once
// How an app plugs into the simulator: a function that, given the runtime, installs the app's
// scenes and listeners (and, if it likes, script commands) and returns whatever must live as long
// as the run (the app and its platform services). The simulator then sends applicationStart.
// selectedApp() names what the simulator runs: the app, or the engine's demo.

#include "engine/runtime.h"
#include "simulator/script/command_registry.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace simulator {

struct LaunchContext {
    std::filesystem::path dataDir;      // every file and preference of one install
    std::filesystem::path resourceDir;  // the folder holding assets/
    bool isSimulator = false;           // --simulator: the app's development mode
    CommandRegistry* commands = nullptr;
    std::vector<std::string> prefs;     // --pref options, for the app to read
    std::optional<std::string> openNotification;  // --open-notification N|next
    bool shareFails = false;        // --share-fails: no share facility can be shown
    bool storeUnavailable = false;  // --store-unavailable: no store page, no review
    bool noFrame = false;           // --no-frame: no status bar, notch or home indicator
    bool verbose = false;           // --verbose: the app's diagnostic lines on standard error too
    std::optional<std::int64_t> now = std::nullopt;  // --now: where the wall clock starts, seconds since the epoch
    std::optional<int> utcOffset = std::nullopt;     // --utc-offset: the zone, seconds east of UTC
};

using AppEntry = std::function<std::shared_ptr<void>(engine::Runtime&, const LaunchContext&)>;

// The app of this build, or the engine's demo (--demo).
AppEntry selectedApp(bool demo);

}  // namespace simulator
