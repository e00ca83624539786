/*
 * Implements the parts of the simulated system that need more than a stored value: the package
 * name and the exit request.
 */
#include "platform/desktop/desktop_system.h"

namespace platform::desktop {

DesktopSystem::DesktopSystem(const DeviceProfile& profile, SystemIdentity identity)
    : m_profile(profile), m_identity(std::move(identity)) {}

std::string DesktopSystem::packageName() const {
    return m_profile.platform == "android" ? m_identity.packageName : std::string();
}

// The flag is set first, so the handler already sees exitRequested() as true, and the request is
// remembered even without a handler.
void DesktopSystem::exit() {
    m_exitRequested = true;
    if (m_exitHandler) m_exitHandler();
}

}  // namespace platform::desktop
