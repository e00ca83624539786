/*
 * Holds a set of granted permissions and, for some, a preset user answer. A request applies the
 * preset answer to the set, then posts the outcome to the deferred queue instead of calling back
 * directly.
 */
#include "platform/fake/fake_permissions.h"

#include <fmt/format.h>

namespace platform::fake {

FakePermissions::FakePermissions(CallLog& log, Deferred& deferred, const DeviceProfile& profile)
    : m_log(log), m_deferred(deferred) {
    if (profile.platform != "android") return;
    m_apiLevel = profile.androidApiLevel;
    // Below API level 33 notifications need no runtime permission, so it counts as granted from
    // the start: level 32 gets it, 33 does not.
    if (profile.androidApiLevel < 33) m_granted.emplace(postNotificationsPermission);
}

void FakePermissions::request(std::string_view permission, PermissionUrgency urgency, PermissionAnswer onAnswer) {
    m_log.record("permissions", "request", fmt::format("{} {}", permission, permissionUrgencyName(urgency)));
    if (const auto it = m_answers.find(permission); it != m_answers.end()) setGranted(permission, it->second);
    // The outcome is captured now, so a later setGranted does not change what the callback hears.
    if (onAnswer)
        m_deferred.post(
            [answer = std::move(onAnswer), isGranted = m_granted.contains(permission)] { answer(isGranted); });
}

void FakePermissions::setGranted(std::string_view permission, bool granted) {
    if (granted)
        m_granted.emplace(permission);
    else if (const auto it = m_granted.find(permission); it != m_granted.end())
        m_granted.erase(it);
}

void FakePermissions::setRequestAnswer(std::string_view permission, std::optional<bool> granted) {
    if (granted)
        m_answers.insert_or_assign(std::string(permission), *granted);
    else if (const auto it = m_answers.find(permission); it != m_answers.end())
        m_answers.erase(it);
}

}  // namespace platform::fake
