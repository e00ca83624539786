/*
 * Seeds the reported values from a profile and the build's identity, then logs and remembers what
 * the app asks of the system bars.
 */
#include "platform/fake/fake_system.h"

#include "platform/app_identity.h"

namespace platform::fake {

// A platform other than exactly "android" gets an empty package name. The simulator flag is not
// read from the profile.
FakeSystem::FakeSystem(CallLog& log, const DeviceProfile& profile)
    : m_log(log),
      m_platform(profile.platform),
      m_store(profile.targetStore),
      m_appVersion(buildAppVersion()),
      m_systemVersion(profile.systemVersion),
      m_packageName(profile.platform == "android" ? buildPackageName() : std::string()) {}

void FakeSystem::setStatusBar(StatusBarMode mode) {
    m_log.record("system", "setStatusBar", std::string(statusBarModeName(mode)));
    m_statusBar = mode;
}

void FakeSystem::requestSystemUiVisibility(SystemUiVisibility visibility) {
    m_log.record("system", "requestSystemUiVisibility", std::string(systemUiVisibilityName(visibility)));
    m_systemUi = visibility;
}

void FakeSystem::exit() {
    m_log.record("system", "exit");
    // Counts the request and returns, so the calling test keeps running.
    ++m_exitRequests;
}

}  // namespace platform::fake
