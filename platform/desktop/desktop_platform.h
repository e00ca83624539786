#pragma once
// The simulator's set of OS services for one device profile and one data folder. The data folder
// is one install of the app: its preferences, notifications, permissions and directories; runs
// on the same folder follow one another like launches on one phone.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/alert_queue.h"
#include "platform/desktop/desktop_clipboard.h"
#include "platform/desktop/desktop_gallery.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/desktop/desktop_permissions.h"
#include "platform/desktop/desktop_preferences.h"
#include "platform/desktop/desktop_share.h"
#include "platform/desktop/desktop_store.h"
#include "platform/desktop/desktop_system.h"
#include "platform/desktop/desktop_url.h"
#include "platform/desktop/external_launcher.h"
#include "platform/desktop/system_sheets.h"
#include "platform/device_profile.h"
#include "platform/directory_files.h"
#include "platform/services.h"

namespace platform::desktop {

// The install's own photo gallery, inside its data folder: the pictures a run saves belong to
// that phone, not to the desktop user's pictures folder.
inline constexpr const char* galleryFolder = "gallery";

struct DesktopOptions {
    std::filesystem::path resourceDir;                 // holds assets/; empty: the source tree
    bool isSimulator = false;                          // the app's development mode (--simulator)
    ExternalCalls externalCalls = ExternalCalls::Sdl;  // RecordOnly for headless runs and tests
    std::optional<std::filesystem::path> picturesDir;  // the gallery; absent: <data dir>/gallery
    std::string appVersion;                            // empty: the build's version
    std::string packageName;                           // empty: the build's package name
    std::unique_ptr<WallClock> clock;                  // null: the machine's clock
    Console console;                                   // empty: standard error
    bool shareFails = false;                           // no share facility can be shown
    bool storeUnavailable = false;                     // no store page, no review
};

class DesktopPlatform {
public:
    DesktopPlatform(const DeviceProfile& profile, const std::filesystem::path& dataDir, DesktopOptions options = {});
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    Services services();

    const DeviceProfile& profile() const { return m_profile; }
    const std::filesystem::path& dataDir() const { return m_dataDir; }
    WallClock& clock() { return *m_clock; }
    DesktopPreferences& preferences() { return m_preferences; }
    DirectoryFiles& files() { return m_files; }
    DesktopNotifications& notifications() { return m_notifications; }
    AlertQueue& alerts() { return m_alerts; }
    DesktopShare& share() { return m_share; }
    DesktopStore& store() { return m_store; }
    DesktopUrl& url() { return m_url; }
    DesktopClipboard& clipboard() { return m_clipboard; }
    DesktopGallery& gallery() { return m_gallery; }
    DesktopPermissions& permissions() { return m_permissions; }
    DesktopSystem& system() { return m_system; }
    Deferred& deferred() { return m_deferred; }
    SystemSheets& sheets() { return m_sheets; }

private:
    DeviceProfile m_profile;
    Console m_console;  // before the data folder, whose preparation reports on it
    std::filesystem::path m_dataDir;
    std::unique_ptr<WallClock> m_clock;
    Deferred m_deferred;
    ExternalLauncher m_launcher;
    DesktopPreferences m_preferences;
    DirectoryFiles m_files;
    DesktopNotifications m_notifications;
    AlertQueue m_alerts;
    SystemSheets m_sheets;
    DesktopClipboard m_clipboard;
    DesktopUrl m_url;
    DesktopShare m_share;
    DesktopStore m_store;
    DesktopGallery m_gallery;
    DesktopPermissions m_permissions;
    DesktopSystem m_system;
};

std::unique_ptr<DesktopPlatform> makeDesktopPlatform(const DeviceProfile& profile, const std::filesystem::path& dataDir,
                                                     DesktopOptions options = {});

}  // namespace platform::desktop
