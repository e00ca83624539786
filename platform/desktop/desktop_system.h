/*
 * Answers questions about the device from copies of a profile and an identity taken at
 * construction, so later changes to the originals have no effect. The bar setters only store the
 * mode for others to read back, and exit() only records the request and calls the handler, if one
 * is set.
 */
#pragma once
// What the simulated device reports, from its profile, and the system bars' state, which the
// window draws from.

#include <functional>

#include "platform/device_profile.h"
#include "platform/system.h"

namespace platform::desktop {

// The facts that come from the app and not from the device profile.
struct SystemIdentity {
    bool isSimulator = false;
    std::string appVersion;
    std::string packageName;
};

class DesktopSystem final : public System {
public:
    DesktopSystem(const DeviceProfile& profile, SystemIdentity identity);

    std::string platformName() const override { return m_profile.platform; }
    std::string targetStore() const override { return m_profile.targetStore; }
    bool isSimulator() const override { return m_identity.isSimulator; }
    std::string appVersion() const override { return m_identity.appVersion; }
    std::string systemVersion() const override { return m_profile.systemVersion; }
    // Empty unless the profile's platform is exactly "android".
    std::string packageName() const override;

    void setStatusBar(StatusBarMode mode) override { m_statusBar = mode; }
    StatusBarMode statusBar() const override { return m_statusBar; }
    void requestSystemUiVisibility(SystemUiVisibility visibility) override { m_systemUi = visibility; }
    SystemUiVisibility systemUiVisibility() const override { return m_systemUi; }

    void exit() override;
    bool exitRequested() const { return m_exitRequested; }
    // The simulator's run loop ends the app when asked.
    void setExitHandler(std::function<void()> handler) { m_exitHandler = std::move(handler); }

private:
    DeviceProfile m_profile;
    SystemIdentity m_identity;
    StatusBarMode m_statusBar = StatusBarMode::Default;
    SystemUiVisibility m_systemUi = SystemUiVisibility::Default;
    // Goes from false to true once; nothing in the class clears it.
    bool m_exitRequested = false;
    std::function<void()> m_exitHandler;
};

}  // namespace platform::desktop
