#pragma once
// In the window, a notification that comes due slides in as a banner at the top of the screen
// for a few seconds; clicking it opens the notification as if the user had tapped it.

#include "engine/runtime.h"
#include "platform/desktop/desktop_notifications.h"

#include <memory>
#include <set>

namespace simulator {

class NotificationBanner {
public:
    NotificationBanner(engine::Runtime& runtime, platform::desktop::DesktopNotifications& notifications);
    ~NotificationBanner();
    NotificationBanner(const NotificationBanner&) = delete;
    NotificationBanner& operator=(const NotificationBanner&) = delete;

    void update();  // once a frame

private:
    void show(const platform::ScheduledNotification& n);
    void hide();

    engine::Runtime& m_runtime;
    platform::desktop::DesktopNotifications& m_notifications;
    std::set<platform::NotificationId> m_seen;
    std::shared_ptr<engine::Group> m_group;
    engine::TimerHandle m_hideTimer;
    double m_nextCheck = 0;
};

}  // namespace simulator
