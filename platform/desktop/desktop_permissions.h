#pragma once
// Runtime permissions of the simulator. What a fresh install has comes from the device profile:
// below Android API level 33 the notification permission needs no asking, from 33 on it is not
// granted until granted. A request for a permission the user has never answered shows the system's
// question as an alert (when an alert service is given), as Android does; a script's `grant` and
// `deny`, or the alert's buttons, are the user's answer, kept in the data folder as a phone keeps them.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/deferred.h"
#include "platform/desktop/sqlite_store.h"
#include "platform/alerts.h"
#include "platform/device_profile.h"
#include "platform/permissions.h"

namespace platform::desktop {

struct PermissionRequestRecord {
    std::string permission;
    PermissionUrgency urgency = PermissionUrgency::Normal;
};

class DesktopPermissions final : public Permissions {
public:
    DesktopPermissions(std::filesystem::path file, const DeviceProfile& profile, Deferred& deferred,
                       const WallClock& clock, Console console);

    std::optional<int> androidApiLevel() const override { return m_apiLevel; }
    std::vector<std::string> granted() const override;
    void request(std::string_view permission, PermissionUrgency urgency, PermissionAnswer onAnswer) override;

    // Where the system's question is asked; without one a request only reports the current state.
    void setDialogs(Alerts& alerts) { m_dialogs = &alerts; }

    bool grant(std::string_view permission) { return decide(permission, true); }
    bool deny(std::string_view permission) { return decide(permission, false); }
    const std::vector<PermissionRequestRecord>& requests() const { return m_requests; }

private:
    bool decide(std::string_view permission, bool granted);

    std::optional<int> m_apiLevel;
    std::vector<std::string> m_grantedAtInstall;
    Deferred& m_deferred;
    SqliteStore m_store;
    std::map<std::string, bool, std::less<>> m_decided;
    std::vector<PermissionRequestRecord> m_requests;
    Alerts* m_dialogs = nullptr;
};

}  // namespace platform::desktop
