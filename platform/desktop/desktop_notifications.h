#pragma once
// Local notifications of the simulator. The list is kept in an SQLite file of the data folder,
// so scheduled notifications outlive the process as they outlive an app on a phone. A
// notification whose time has come stays listed, as in a phone's notification shade, until it
// is opened or cancelled: the window shows those as banners, a script or the command line opens
// one by its number.

#include <filesystem>
#include <vector>

#include "platform/desktop/sqlite_store.h"
#include "platform/notifications.h"

namespace platform::desktop {

// The most characters of a text (an alert, a data key or value) read back from the store: far
// more than any quote, and little enough that no screen spends long on what someone wrote there.
inline constexpr int storedTextLimit = 4096;

class DesktopNotifications final : public Notifications {
public:
    DesktopNotifications(std::filesystem::path file, const WallClock& clock, std::optional<std::size_t> pendingLimit,
                         Console console);

    std::optional<NotificationId> schedule(std::int64_t delaySeconds, std::string alert, Record data) override;
    void cancel(NotificationId id) override;
    void cancelAll() override;
    std::vector<ScheduledNotification> pending() override;
    std::optional<std::size_t> pendingLimit() const override { return m_limit; }
    void setOpenedHandler(OpenedHandler handler) override;
    std::optional<OpenedNotification> launchNotification() const override { return m_launch; }

    // Every notification not yet opened or cancelled, fired or not, soonest first. Numbers given
    // to `find` and by the dumps count from 1 in this list.
    const std::vector<ScheduledNotification>& all() const { return m_list; }
    std::vector<ScheduledNotification> due() const;  // those whose time has come: the banners
    std::optional<ScheduledNotification> find(std::size_t number) const;

    // The user opens it: it leaves the list and reaches the opened handler.
    bool open(NotificationId id, ApplicationState state = ApplicationState::Inactive);
    // The app is started by opening it: it leaves the list and becomes `launchNotification()`.
    bool openAtLaunch(NotificationId id);

private:
    void load();
    bool removeStored(NotificationId id);
    std::optional<ScheduledNotification> take(NotificationId id);

    const WallClock& m_clock;
    std::optional<std::size_t> m_limit;
    SqliteStore m_store;
    std::vector<ScheduledNotification> m_list;  // the file's content, soonest first
    OpenedHandler m_handler;
    std::vector<OpenedNotification> m_held;  // opened before a handler was set
    std::optional<OpenedNotification> m_launch;
};

// "next" or a number from 1: which notification of `all()` to open. "next" is the soonest.
std::optional<std::size_t> parseNotificationNumber(std::string_view text);

}  // namespace platform::desktop
