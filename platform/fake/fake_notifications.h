#pragma once
// Notifications in memory. The pending limit is settable and applied as the platforms apply it;
// a test opens a notification to make it come back through the handler.

#include <vector>

#include "platform/fake/call_log.h"
#include "platform/notifications.h"
#include "platform/wall_clock.h"

namespace platform::fake {

class FakeNotifications final : public Notifications {
public:
    FakeNotifications(CallLog& log, const WallClock& clock, std::optional<std::size_t> pendingLimit);

    std::optional<NotificationId> schedule(std::int64_t delaySeconds, std::string alert, Record data) override;
    void cancel(NotificationId id) override;
    void cancelAll() override;
    std::vector<ScheduledNotification> pending() override;
    std::optional<std::size_t> pendingLimit() const override { return m_limit; }
    void setOpenedHandler(OpenedHandler handler) override;
    std::optional<OpenedNotification> launchNotification() const override { return m_launch; }

    // Every notification kept, fired or not, soonest first.
    const std::vector<ScheduledNotification>& scheduled() const { return m_list; }
    // Handles given out for notifications the pending limit threw away.
    const std::vector<NotificationId>& dropped() const { return m_dropped; }

    void setPendingLimit(std::optional<std::size_t> limit) { m_limit = limit; }
    void setScheduleFails(bool fail) { m_scheduleFails = fail; }
    void setLaunchNotification(std::optional<OpenedNotification> opened) { m_launch = std::move(opened); }
    // The user opens it: it leaves the list and reaches the handler. False when there is none.
    bool open(NotificationId id, ApplicationState state = ApplicationState::Inactive);

private:
    CallLog& m_log;
    const WallClock& m_clock;
    std::optional<std::size_t> m_limit;
    std::vector<ScheduledNotification> m_list;
    std::vector<NotificationId> m_dropped;
    NotificationId m_nextId = 1;
    bool m_scheduleFails = false;
    OpenedHandler m_handler;
    std::vector<OpenedNotification> m_held;
    std::optional<OpenedNotification> m_launch;
};

}  // namespace platform::fake
