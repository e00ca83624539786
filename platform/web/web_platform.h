#pragma once
// The browser's set of OS services. The data folder is the page's IndexedDB-backed folder
// (mounted and loaded by the page before the app starts): preferences and the notification list
// are the desktop set's SQLite files in it. The page writes the folder back to IndexedDB soon after
// any file in it changes (web/pre.js), and at once on saveStorage().

#include "platform/alert_queue.h"
#include "platform/desktop/desktop_preferences.h"
#include "platform/desktop/desktop_system.h"
#include "platform/device_profile.h"
#include "platform/directory_files.h"
#include "platform/services.h"
#include "platform/web/web_notifications.h"
#include "platform/web/web_permissions.h"
#include "platform/web/web_services.h"

#include <filesystem>
#include <memory>

namespace platform::web {

class WebPlatform {
public:
    WebPlatform(const DeviceProfile& profile, const std::filesystem::path& resourceDir,
                const std::filesystem::path& dataDir);
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    Services services();
    AlertQueue& alerts() { return m_alerts; }
    desktop::DesktopSystem& system() { return m_system; }
    WebNotifications& notifications() { return m_notifications; }
    Deferred& deferred() { return m_deferred; }
    WebShare& share() { return m_share; }

    // Writes the data folder back to the browser's storage; cheap when nothing changed.
    void saveStorage();

private:
    DeviceProfile m_profile;
    Console m_console;
    SystemWallClock m_clock;
    Deferred m_deferred;
    desktop::DesktopPreferences m_preferences;
    DirectoryFiles m_files;
    WebNotifications m_notifications;
    AlertQueue m_alerts;
    WebUrl m_url;
    WebShare m_share;
    WebStore m_store;
    WebClipboard m_clipboard;
    WebGallery m_gallery;
    WebPermissions m_permissions;
    desktop::DesktopSystem m_system;
};

}  // namespace platform::web
