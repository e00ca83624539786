#pragma once
// What the simulator's script language can ask of the OS services: the dumps that print a
// service's state, and the commands that stand for the user's answer to the system (a
// permission, an alert's button, a tapped notification). Plain functions, and a table of them by
// name, so that a script interpreter wires them with a loop.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/desktop_platform.h"

namespace platform::desktop {

struct CommandResult {
    bool ok = true;
    std::string output;  // lines to print, or what went wrong
};

std::string dumpNotifications(const DesktopNotifications& notifications, const WallClock& clock);
std::string dumpAlerts(const AlertQueue& alerts);
std::string dumpClipboard(const DesktopClipboard& clipboard);
std::string dumpShares(const DesktopShare& share);
std::string dumpUrls(const DesktopUrl& url);
std::string dumpGallery(const DesktopGallery& gallery);
std::string dumpStore(const DesktopStore& store);
std::string dumpSheet(const SystemSheets& sheets);

// grant PERMISSION, deny PERMISSION
CommandResult grantPermission(DesktopPermissions& permissions, std::string_view permission);
CommandResult denyPermission(DesktopPermissions& permissions, std::string_view permission);
// alert N: presses button N (from 1) of the alert shown
CommandResult pressAlertButton(AlertQueue& alerts, std::string_view button);
// sheet LABEL: presses the shown sheet's button of that label; sheet stars N touches star N
CommandResult pressSheetButton(SystemSheets& sheets, std::string_view label);
// share-fails on|off, store-unavailable on|off
CommandResult setShareFails(DesktopShare& share, std::string_view word);
CommandResult setStoreUnavailable(DesktopStore& store, std::string_view word);
// open-notification N [active|inactive]: the user taps notification N (or "next") of the list;
// the app was in the background unless "active" says otherwise.
CommandResult openNotification(DesktopNotifications& notifications, std::string_view number,
                               std::string_view state = {});

using ScriptArguments = std::span<const std::string>;

struct PlatformDump {
    std::string_view name;  // `dump <name>`
    std::function<std::string(DesktopPlatform&)> run;
};
struct PlatformCommand {
    std::string_view name;
    std::string_view usage;
    std::function<CommandResult(DesktopPlatform&, ScriptArguments)> run;
};

const std::vector<PlatformDump>& platformDumps();
const std::vector<PlatformCommand>& platformCommands();

}  // namespace platform::desktop
