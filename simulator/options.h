#pragma once
// The simulator's command line.

#include "platform/device_profile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace simulator {

struct Options {
    std::string device = "android-phone";
    std::optional<std::string> platform;  // overrides the device's ("android", "ios", ...)
    std::optional<std::string> store;     // overrides the device's target store
    std::filesystem::path dataDir;
    std::filesystem::path resourceDir;
    double scale = 0;  // window size / device size; 0: fit the desktop
    bool headless = false;
    std::optional<std::string> script;  // a file, or "-" for standard input
    bool stats = false;
    bool simulator = false;
    bool demo = false;  // run the engine's demo instead of the app
    bool checkDisplay = false;  // only tell (by the exit code) whether a window can be opened
    std::vector<std::string> prefs;  // --pref, handed to the app as given
    std::optional<std::string> openNotification;  // --open-notification N|next
    bool shareFails = false;
    bool storeUnavailable = false;
    bool noFrame = false;
    bool keys = false;  // print the window's keys and stop
    bool verbose = false;  // the app's diagnostic lines on standard error as well as in the run's log
    // --now and --utc-offset: the wall clock starts at that local moment, in that zone (seconds
    // east of UTC). Either absent: the machine's present, the machine's zone.
    std::optional<std::int64_t> now;
    std::optional<int> utcOffset;
};

// The range a zone's offset from UTC can take, in seconds.
inline constexpr int maxUtcOffsetSeconds = 14 * 3600;

struct ParsedOptions {
    Options options;
    platform::DeviceProfile device;
    int exitCode = -1;  // >= 0: stop now with this code (help printed, or a bad option)
};

ParsedOptions parseOptions(int argc, char** argv);

// ${XDG_DATA_HOME:-~/.local/share}/velmora/<device>
std::filesystem::path defaultDataDir(const std::string& device);

}  // namespace simulator
