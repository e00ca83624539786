/*
 * Turns the command line into an Options and the profile of the phone to emulate. CLI11 writes
 * straight into the Options fields, so the default of an option that isn't given stays. What
 * depends on more than one option is settled after the parse: the start moment, the device with
 * its overrides, the script that headless needs, the data folder. The exit code stays -1 while the
 * run may go on. Help gives 0 and a bad option 2, with the message already printed.
 */
#include "simulator/options.h"

#include "platform/wall_clock.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>
#include <iostream>

#ifndef VELMORA_RESOURCE_DIR
#define VELMORA_RESOURCE_DIR "."
#endif

namespace simulator {

// The first source that is set and not empty wins, so an empty XDG_DATA_HOME counts as absent.
// With HOME=/home/u and device "android-phone" the result is
// /home/u/.local/share/velmora/android-phone. Nothing is created here.
std::filesystem::path defaultDataDir(const std::string& device) {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_dir && *user->pw_dir)
        base = std::filesystem::path(user->pw_dir) / ".local" / "share";
    else
        // A name anyone could take first: the data folder check refuses it if someone did.
        base = std::filesystem::temp_directory_path() / ("velmora-" + std::to_string(::geteuid()));
    return base / "velmora" / device;
}

ParsedOptions parseOptions(int argc, char** argv) {
    ParsedOptions out;
    Options& o = out.options;
    o.resourceDir = VELMORA_RESOURCE_DIR;
    std::string devices;
    for (const auto& p : platform::deviceProfiles()) devices += "\n  " + p.id + ": " + p.description;

    CLI::App cli{"Velmora in a phone simulator: a window, or headless driven by a script."};
    cli.footer("Devices:" + devices);
    cli.add_option("--device", o.device, "the phone to emulate")->capture_default_str();
    cli.add_option("--platform", o.platform, "report this platform name instead of the device's (android, ios, ...)");
    cli.add_option("--store", o.store, "build for this store instead of the device's (google, apple, amazon, ...)");
    cli.add_option("--data-dir", o.dataDir, "the install's files and preferences (default: per device, under ~/.local/share/velmora)");
    cli.add_option("--resources", o.resourceDir, "the folder holding assets/")->capture_default_str();
    // The range is checked only on a value that is given, so the default 0 (fit the desktop)
    // stands although it lies outside.
    cli.add_option("--scale", o.scale, "window size relative to the device's screen (default: fit the desktop)")
        ->check(CLI::Range(0.05, 4.0));
    cli.add_flag("--headless", o.headless, "no window; needs --script");
    cli.add_option("--script", o.script, "run the commands of FILE (- for standard input)");
    cli.add_flag("--stats", o.stats, "print per-frame timings and peak memory at exit");
    cli.add_flag("--simulator", o.simulator, "the app's development mode");
    cli.add_flag("--check-display", o.checkDisplay, "exit 0 when a window can be opened here, 1 otherwise");
    cli.add_flag("--demo", o.demo, "run the engine's demo (shapes, texts, widgets, an alert) instead of the app");
    cli.add_option("--open-notification", o.openNotification,
                   "start the app as if the user had tapped pending notification N (from 1) or the next one");
    // Kept as text during the parse: turning it into an epoch needs --utc-offset, which may come
    // later on the line.
    std::optional<std::string> nowText;
    cli.add_option("--now", nowText, "start the wall clock at this local moment: \"YYYY-MM-DD HH:MM:SS\"");
    cli.add_option("--utc-offset", o.utcOffset, "the zone, in seconds east of UTC (default: the machine's)")
        ->check(CLI::Range(-maxUtcOffsetSeconds, maxUtcOffsetSeconds));
    cli.add_option("--pref", o.prefs, "a stored preference put in place before the app loads: KEY:number=VALUE or KEY:text=VALUE (repeatable)");
    cli.add_flag("--share-fails", o.shareFails, "no share sheet can be shown: the app's failure alert appears instead");
    cli.add_flag("--store-unavailable", o.storeUnavailable, "the store cannot show its pages and the review never gets ready");
    cli.add_flag("--no-frame", o.noFrame, "draw no status bar, notch or home indicator (app-only shots)");
    cli.add_flag("--keys", o.keys, "list the window's keys and stop");
    cli.add_flag("--verbose", o.verbose,
                 "print the app's diagnostic lines on standard error too (they always go to velmora.log in the data folder)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp is itself a ParseError, so it must be caught first or asking for help would
        // end with code 2.
        out.exitCode = cli.exit(e);
        return out;
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        // CLI11's own error codes are dropped, so every bad option ends with the same 2.
        out.exitCode = 2;
        return out;
    }

    if (nowText) {
        const auto local = platform::parseLocalDateTime(*nowText);
        if (!local) {
            std::cerr << "--now \"" << *nowText << "\": expected a moment as \"YYYY-MM-DD HH:MM:SS\"\n";
            out.exitCode = 2;
            return out;
        }
        o.now = platform::epochOfLocalTime(*local, o.utcOffset);
    }

    const auto device = platform::findDeviceProfile(o.device);
    if (!device) {
        std::cerr << "unknown device \"" << o.device << "\"; devices:" << devices << "\n";
        out.exitCode = 2;
        return out;
    }
    // The overrides change this copy only. o.device keeps its id, so --platform and --store leave
    // the default data folder as it was.
    out.device = *device;
    if (o.platform) out.device.platform = *o.platform;
    if (o.store) out.device.targetStore = *o.store;
    // Leaves before the headless check and the default folder: exitCode is still -1 and dataDir
    // may be empty.
    if (o.checkDisplay) return out;
    if (o.headless && !o.script) {
        std::cerr << "--headless needs --script FILE (or - for standard input)\n";
        out.exitCode = 2;
        return out;
    }
    if (o.dataDir.empty()) o.dataDir = defaultDataDir(o.device);
    return out;
}

}  // namespace simulator
