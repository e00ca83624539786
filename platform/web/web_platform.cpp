/*
 * Builds the browser's services once and hands them to the app as one set. The services hold
 * references to one another, so this object has to outlive their use.
 */
#include "platform/web/web_platform.h"

#include "platform/app_identity.h"
#include "platform/web/browser_calls.h"

namespace platform::web {

// Members are initialised in the header's order, not this list's: clock, console, deferred queue
// and URL service must be declared before the members that take them.
WebPlatform::WebPlatform(const DeviceProfile& profile, const std::filesystem::path& resourceDir,
                         const std::filesystem::path& dataDir)
    : m_profile(profile),
      m_console(standardErrorConsole()),
      m_preferences(dataDir / "preferences.db", m_clock, m_console),
      m_files(resourceDir, dataDir, m_console),
      m_notifications(dataDir / "notifications.db", m_clock, m_console),
      m_alerts(m_console),
      m_share(m_url),
      m_store(m_url),
      m_gallery(m_clock),
      m_permissions(profile.androidApiLevel > 0 ? std::optional<int>(profile.androidApiLevel) : std::nullopt,
                    m_deferred),
      m_system(profile, {false, buildAppVersion(), buildPackageName()}) {}

Services WebPlatform::services() {
    return {m_clock, m_preferences, m_files,   m_notifications, m_alerts, m_share,   m_store,
            m_url,   m_clipboard,   m_gallery, m_permissions,   m_system, m_deferred};
}

// The qualified name reaches the free function; unqualified, the method would call itself.
void WebPlatform::saveStorage() { platform::web::saveStorage(); }

}  // namespace platform::web
