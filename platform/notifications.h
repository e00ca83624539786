#pragma once
// Local notifications: scheduled with a delay, an alert text and a custom data record; an opened
// one comes back with its data and the state the app was in.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value.h"

namespace platform {

struct DeviceProfile;

using NotificationId = std::int64_t;

enum class ApplicationState {
    Active,    // the app was in the foreground
    Inactive,  // the app was in the background or not running: the user opened the app through it
};
std::string_view applicationStateName(ApplicationState state);  // "active", "inactive"
std::optional<ApplicationState> applicationStateFromName(std::string_view name);

struct ScheduledNotification {
    NotificationId id = 0;
    std::int64_t fireTime = 0;  // seconds since the epoch
    std::string alert;
    Record data;
    bool operator==(const ScheduledNotification&) const = default;
};

struct OpenedNotification {
    std::string alert;
    Record data;
    ApplicationState applicationState = ApplicationState::Inactive;
};

using OpenedHandler = std::function<void(const OpenedNotification&)>;

class Notifications {
public:
    virtual ~Notifications() = default;

    // Fires `delaySeconds` from now. Absent only when the service failed; a notification that the
    // platform drops because of its pending limit still gets a handle, as on a phone.
    virtual std::optional<NotificationId> schedule(std::int64_t delaySeconds, std::string alert, Record data) = 0;
    virtual void cancel(NotificationId id) = 0;
    virtual void cancelAll() = 0;
    // Those that have not fired yet, soonest first.
    virtual std::vector<ScheduledNotification> pending() = 0;
    // How many not yet fired the platform keeps (the soonest ones); absent when there is no limit.
    virtual std::optional<std::size_t> pendingLimit() const = 0;

    // Notifications the user opens while the app runs. One opened before a handler is set is
    // held and handed to the first handler.
    virtual void setOpenedHandler(OpenedHandler handler) = 0;
    // The notification whose opening started the app, if it was started that way.
    virtual std::optional<OpenedNotification> launchNotification() const = 0;
};

// The platforms' own limits: iOS keeps the 64 soonest pending notifications, Android has none.
inline constexpr std::size_t iosPendingLimit = 64;
std::optional<std::size_t> pendingLimitFor(const DeviceProfile& profile);

// Of `scheduled`, the ones a platform with `limit` drops at moment `now`: those beyond the
// `limit` soonest that have not fired yet (an earlier-scheduled one wins a tie). Fired ones do
// not count against the limit.
std::vector<NotificationId> overPendingLimit(const std::vector<ScheduledNotification>& scheduled, std::int64_t now,
                                             std::optional<std::size_t> limit);

// Orders by fire time, then by scheduling order: the order in which they come due.
void sortByFireTime(std::vector<ScheduledNotification>& list);

}  // namespace platform
