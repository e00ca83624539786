#pragma once
// Local notifications in a browser. The list is the desktop set's SQLite file in the page's data
// folder, so scheduled reminders survive a reload; while the page is open, one whose time has
// come is shown through the Notifications API and a click on it opens it in the app. The list's
// coming reminders are handed to the page's service worker after every change, which shows them
// with the page closed where the browser wakes it for a periodic background sync (an installed
// page on Chromium); a tap on one of those starts the app on it.

#include "platform/desktop/desktop_notifications.h"

#include <set>

namespace platform::web {

class WebNotifications final : public Notifications {
public:
    WebNotifications(std::filesystem::path file, const WallClock& clock, Console console);

    std::optional<NotificationId> schedule(std::int64_t delaySeconds, std::string alert, Record data) override;
    void cancel(NotificationId id) override;
    void cancelAll() override;
    std::vector<ScheduledNotification> pending() override { return m_list.pending(); }
    std::optional<std::size_t> pendingLimit() const override { return std::nullopt; }
    void setOpenedHandler(OpenedHandler handler) override { m_list.setOpenedHandler(std::move(handler)); }
    std::optional<OpenedNotification> launchNotification() const override { return m_list.launchNotification(); }

    // Once a frame: shows those that came due since the last call, each once.
    void deliverDue();

private:
    static void clicked(void* self, double id);
    void handOver();

    const WallClock& m_clock;
    desktop::DesktopNotifications m_list;
    std::set<NotificationId> m_shown;
    std::int64_t m_lastCheck = 0;
};

}  // namespace platform::web
