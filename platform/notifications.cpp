/*
 * Works out which scheduled notifications a platform would drop, by sorting the unfired ones and
 * cutting the list at the limit, and maps application states to and from their names.
 */
#include "platform/notifications.h"

#include <algorithm>

#include "platform/device_profile.h"

namespace platform {

std::string_view applicationStateName(ApplicationState state) {
    return state == ApplicationState::Active ? "active" : "inactive";
}

// The match is exact and case-sensitive; other text gives nothing rather than a default state.
std::optional<ApplicationState> applicationStateFromName(std::string_view name) {
    if (name == "active") return ApplicationState::Active;
    if (name == "inactive") return ApplicationState::Inactive;
    return std::nullopt;
}

std::optional<std::size_t> pendingLimitFor(const DeviceProfile& profile) {
    if (profile.platform == "ios") return iosPendingLimit;
    return std::nullopt;
}

void sortByFireTime(std::vector<ScheduledNotification>& list) {
    // Equal fire times fall back to the smaller id, which stands for the earlier scheduling.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a.fireTime != b.fireTime ? a.fireTime < b.fireTime : a.id < b.id;
    });
}

// With limit 2, now 100 and fire times 90, 110, 120 and 130, the first has fired, 110 and 120
// stay, and the id of 130 is returned.
std::vector<NotificationId> overPendingLimit(const std::vector<ScheduledNotification>& scheduled, std::int64_t now,
                                             std::optional<std::size_t> limit) {
    if (!limit) return {};
    std::vector<ScheduledNotification> pending;
    for (const auto& n : scheduled)
        if (n.fireTime > now) pending.push_back(n);
    if (pending.size() <= *limit) return {};
    sortByFireTime(pending);
    std::vector<NotificationId> dropped;
    for (std::size_t i = *limit; i < pending.size(); ++i) dropped.push_back(pending[i].id);
    return dropped;
}

}  // namespace platform
