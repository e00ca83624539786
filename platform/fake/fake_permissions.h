#pragma once
// Permissions with the granted list and the user's answer to a request settable. What a fresh
// install has follows the profile, as on the desktop.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/deferred.h"
#include "platform/device_profile.h"
#include "platform/fake/call_log.h"
#include "platform/permissions.h"

namespace platform::fake {

class FakePermissions final : public Permissions {
public:
    FakePermissions(CallLog& log, Deferred& deferred, const DeviceProfile& profile);

    std::optional<int> androidApiLevel() const override { return m_apiLevel; }
    std::vector<std::string> granted() const override { return {m_granted.begin(), m_granted.end()}; }
    // The user's answer (if one is set) takes effect at once; `onAnswer` hears it at the next
    // delivery of deferred answers.
    void request(std::string_view permission, PermissionUrgency urgency, PermissionAnswer onAnswer) override;

    void setApiLevel(std::optional<int> level) { m_apiLevel = level; }
    void setGranted(std::string_view permission, bool granted);
    // How the user answers a request for `permission`; none: the request changes nothing.
    void setRequestAnswer(std::string_view permission, std::optional<bool> granted);

private:
    CallLog& m_log;
    Deferred& m_deferred;
    std::optional<int> m_apiLevel;
    std::set<std::string, std::less<>> m_granted;
    std::map<std::string, bool, std::less<>> m_answers;
};

}  // namespace platform::fake
