#include "platform/web/web_notifications.h"

#include "platform/web/browser_calls.h"

namespace platform::web {

WebNotifications::WebNotifications(std::filesystem::path file, const WallClock& clock, Console console)
    : m_clock(clock), m_list(std::move(file), clock, std::nullopt, std::move(console)) {
    // Those that came due while the page was closed stay listed; showing them all at once on the
    // next visit would be noise, so only later ones are shown.
    for (const auto& n : m_list.due()) m_shown.insert(n.id);
}

std::optional<NotificationId> WebNotifications::schedule(std::int64_t delaySeconds, std::string alert, Record data) {
    auto id = m_list.schedule(delaySeconds, std::move(alert), std::move(data));
    saveStorage();  // the list must outlive a reload right after
    return id;
}

void WebNotifications::cancel(NotificationId id) {
    m_list.cancel(id);
    saveStorage();
}

void WebNotifications::cancelAll() {
    m_list.cancelAll();
    saveStorage();
}

void WebNotifications::deliverDue() {
    const std::int64_t now = m_clock.now();
    if (now == m_lastCheck) return;  // the clock counts whole seconds
    m_lastCheck = now;
    for (const auto& n : m_list.due()) {
        if (!m_shown.insert(n.id).second) continue;
        showNotification("Velmora", n.alert, static_cast<double>(n.id), &WebNotifications::clicked, this);
    }
}

void WebNotifications::clicked(void* self, double id) {
    auto* me = static_cast<WebNotifications*>(self);
    me->m_list.open(static_cast<NotificationId>(id), ApplicationState::Inactive);
    saveStorage();
}

}  // namespace platform::web
