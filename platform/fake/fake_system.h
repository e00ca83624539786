/*
 * Getters return stored fields and leave no trace in the call log, while the two system bar
 * requests and `exit` are logged. A bar request is also stored, so the matching getter gives back
 * the last mode asked for.
 */
#pragma once
// What the OS reports, from a device profile and settable by a test, and a record of the calls
// on the system bars and of exit.

#include "platform/device_profile.h"
#include "platform/fake/call_log.h"
#include "platform/system.h"

namespace platform::fake {

class FakeSystem final : public System {
public:
    // Copies what it needs from `profile`, which may go away afterwards; `log` is held by
    // reference and must outlive this object.
    FakeSystem(CallLog& log, const DeviceProfile& profile);

    std::string platformName() const override { return m_platform; }
    std::string targetStore() const override { return m_store; }
    bool isSimulator() const override { return m_isSimulator; }
    std::string appVersion() const override { return m_appVersion; }
    std::string systemVersion() const override { return m_systemVersion; }
    std::string packageName() const override { return m_packageName; }

    void setStatusBar(StatusBarMode mode) override;
    StatusBarMode statusBar() const override { return m_statusBar; }
    void requestSystemUiVisibility(SystemUiVisibility visibility) override;
    SystemUiVisibility systemUiVisibility() const override { return m_systemUi; }
    void exit() override;

    // Each setter changes its own field alone. After `setPlatformName("ios")` on an Android
    // profile, `packageName` still returns the Android name until `setPackageName` is called.
    void setPlatformName(std::string name) { m_platform = std::move(name); }
    void setTargetStore(std::string store) { m_store = std::move(store); }
    void setIsSimulator(bool simulator) { m_isSimulator = simulator; }
    void setAppVersion(std::string version) { m_appVersion = std::move(version); }
    void setSystemVersion(std::string version) { m_systemVersion = std::move(version); }
    void setPackageName(std::string name) { m_packageName = std::move(name); }
    // Counts calls, so a test can tell a repeated exit request from a single one.
    int exitRequests() const { return m_exitRequests; }

private:
    CallLog& m_log;
    std::string m_platform;
    std::string m_store;
    bool m_isSimulator = false;
    std::string m_appVersion;
    std::string m_systemVersion;
    std::string m_packageName;
    // Both bar modes start at Default whatever the profile says.
    StatusBarMode m_statusBar = StatusBarMode::Default;
    SystemUiVisibility m_systemUi = SystemUiVisibility::Default;
    int m_exitRequests = 0;
};

}  // namespace platform::fake
