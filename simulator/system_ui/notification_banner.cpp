/*
 * Shows a card at the top of the screen for each notification that comes due while the app runs.
 * update() polls the due list, and m_seen holds the ids already dealt with, so that none is shown
 * twice. There is one card at a time: hide() ends it, whether called by the timer, a tap, the next
 * card or the destructor.
 */
#include "simulator/system_ui/notification_banner.h"

#include "engine/press_control.h"
#include "engine/shapes.h"
#include "engine/text.h"

#include <algorithm>

namespace simulator {

namespace {
constexpr double shownMs = 5000;
constexpr double checkEveryMs = 500;
}  // namespace

NotificationBanner::NotificationBanner(engine::Runtime& runtime, platform::desktop::DesktopNotifications& notifications)
    : m_runtime(runtime), m_notifications(notifications) {
    // Those already due when the app starts were missed while it was closed: no banner for them.
    for (const auto& n : m_notifications.due()) m_seen.insert(n.id);
}

NotificationBanner::~NotificationBanner() { hide(); }

void NotificationBanner::update() {
    // Called more often than needed; the due list is read at most once in 500 ms of the runtime's
    // clock.
    if (m_runtime.clock().now() < m_nextCheck) return;
    m_nextCheck = m_runtime.clock().now() + checkEveryMs;
    for (const auto& n : m_notifications.due()) {
        if (!m_seen.insert(n.id).second) continue;
        show(n);
        // One card per check. Others due at the same moment are not yet marked as seen, so the
        // next check takes the next one, and its card replaces this one.
        break;
    }
}

// Works with no card up as well. Cancelling the timer matters when a card is replaced: the old
// timer would otherwise take the new card away early.
void NotificationBanner::hide() {
    if (m_hideTimer) m_runtime.timers().cancel(m_hideTimer);
    m_hideTimer = {};
    if (m_group) m_group->removeSelf();
    m_group.reset();
}

void NotificationBanner::show(const platform::ScheduledNotification& n) {
    hide();
    const auto& area = m_runtime.content();
    const double width = area.actualWidth - 32;
    const double x = area.originX + area.actualWidth / 2;
    auto fonts = m_runtime.fontLibrary();
    m_group = m_runtime.stage().systemLayer().add<engine::Group>();
    m_group->setName("notificationBanner");

    auto body = std::make_shared<engine::Text>(
        fonts, engine::TextOptions(n.alert, "Roboto-Regular.ttf", 22).wrap(width - 40).colored({0.15, 0.15, 0.15, 1}));
    // The text counts for at most 84: a body 50 high makes a card of 114, one of 120 a card of
    // 148.
    const double height = std::min(body->height(), 3 * 28.0) + 64;
    const double y = area.originY + area.statusBarHeight + 12 + height / 2;
    auto card = m_group->add<engine::RoundedRect>(width, height, 18);
    card->setFillColor({0.97, 0.97, 0.97, 0.98});
    card->setPosition(x, y);
    auto app = m_group->add<engine::Text>(fonts,
                                          engine::TextOptions("Velmora", "Roboto-Medium.ttf", 20).colored({0.4, 0.4, 0.4, 1}));
    app->setAnchor(0, 0);
    app->setPosition(x - width / 2 + 20, y - height / 2 + 14);
    body->setAnchor(0, 0);
    body->setPosition(x - width / 2 + 20, y - height / 2 + 44);
    m_group->insert(body);
    for (auto* child : {static_cast<engine::DisplayObject*>(app.get()), static_cast<engine::DisplayObject*>(body.get())})
        child->setHitTestable(false);

    // Copied, because `n` is only a reference and the press comes long after this call.
    const auto id = n.id;
    engine::PressOptions press;
    press.onRelease = [this, id](engine::PressControl&) {
        // hide() removes the very card whose press is being handled, so it waits for a timer of
        // zero delay, after the handler has returned.
        m_runtime.timers().performWithDelay(0, [this, id](const engine::TimerEvent&) {
            hide();
            m_notifications.open(id, platform::ApplicationState::Inactive);
        });
    };
    engine::PressControl::attach(*card, std::move(press));
    // Said as it slides in; pressed, it opens the notification.
    card->access().role = engine::AccessRole::Button;
    card->access().label = "Velmora: " + n.alert;
    m_runtime.accessibility().announce("Velmora: " + n.alert);
    m_hideTimer = m_runtime.timers().performWithDelay(shownMs, [this](const engine::TimerEvent&) { hide(); });
}

}  // namespace simulator
