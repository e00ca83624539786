/*
 * Builds the desktop services from a device profile, a data folder and options, wires them to one
 * another and hands them out together. The services share one console, one clock, one launcher and
 * one queue of deferred answers, which the platform object owns.
 */
#include "platform/desktop/desktop_platform.h"

#include "platform/app_identity.h"
#include "platform/desktop/data_dir.h"

namespace platform::desktop {
namespace fs = std::filesystem;
namespace {

// The data folder is made private before any service opens a file in it. The simulator refuses
// an unsafe folder before it gets here; others hear of it on the console.
const fs::path& prepared(const fs::path& dataDir, const Console& console) {
    // The path is returned even when the check failed, so construction goes on after the message.
    std::string error;
    if (!prepareDataDir(dataDir, &error) && console) console(error);
    return dataDir;
}

template <typename T>
T orDefault(T value, T fallback) {
    // An empty option means "not given", and the build's own value is used.
    return value.empty() ? fallback : value;
}

}  // namespace

// C++ initialises members in the order the class declares them, not the order written here. The
// console must be declared before `m_dataDir`, and both of these and the clock before the stores
// built from them.
DesktopPlatform::DesktopPlatform(const DeviceProfile& profile, const fs::path& dataDir, DesktopOptions options)
    : m_profile(profile),
      m_console(options.console ? std::move(options.console) : standardErrorConsole()),
      m_dataDir(prepared(dataDir, m_console)),
      m_clock(options.clock ? std::move(options.clock) : std::make_unique<SystemWallClock>()),
      m_launcher(options.externalCalls, m_console),
      m_preferences(m_dataDir / "preferences.db", *m_clock, m_console),
      m_files(orDefault(options.resourceDir, buildResourceDir()), m_dataDir, m_console, m_clock.get()),
      m_notifications(m_dataDir / "notifications.db", *m_clock, pendingLimitFor(profile), m_console),
      m_alerts(m_console),
      m_clipboard(m_launcher),
      m_url(m_launcher, m_sheets),
      m_share(m_launcher, m_console, m_sheets, m_clipboard),
      m_store(m_sheets, m_deferred),
      m_gallery(options.picturesDir ? *options.picturesDir : m_dataDir / galleryFolder, *m_clock, m_console),
      m_permissions(m_dataDir / "permissions.db", profile, m_deferred, *m_clock, m_console),
      m_system(profile, {options.isSimulator, orDefault(options.appVersion, buildAppVersion()),
                         orDefault(options.packageName, buildPackageName())}) {
    m_permissions.setDialogs(m_alerts);
    m_share.setFails(options.shareFails);
    // The option is negative and the setter positive, hence the `!`.
    m_store.setAvailable(!options.storeUnavailable);
}

Services DesktopPlatform::services() {
    // Matched by position, so the order must follow `Services`. The result refers to members and
    // is valid only while this platform lives.
    return {*m_clock, m_preferences, m_files,   m_notifications, m_alerts, m_share,   m_store,
            m_url,    m_clipboard,   m_gallery, m_permissions,   m_system, m_deferred};
}

std::unique_ptr<DesktopPlatform> makeDesktopPlatform(const DeviceProfile& profile, const fs::path& dataDir,
                                                     DesktopOptions options) {
    // Services hold references to sibling members, as the clipboard does to `m_launcher`, so the
    // object needs one fixed address for life.
    return std::make_unique<DesktopPlatform>(profile, dataDir, std::move(options));
}

}  // namespace platform::desktop
