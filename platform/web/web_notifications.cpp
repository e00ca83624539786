#include "platform/web/web_notifications.h"

#include "platform/web/browser_calls.h"

#include <fmt/format.h>

namespace platform::web {

WebNotifications::WebNotifications(std::filesystem::path file, const WallClock& clock, Console console)
    : m_clock(clock), m_list(std::move(file), clock, std::nullopt, std::move(console)) {
    // Those that came due while the page was closed stay listed; showing them all at once on the
    // next visit would be noise, so only later ones are shown.
    for (const auto& n : m_list.due()) m_shown.insert(n.id);
    // Started from a reminder the service worker showed with the page closed.
    if (const auto id = launchReminder()) m_list.openAtLaunch(*id);
    handOver();
}

namespace {

std::string jsonText(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') out += {'\\', c};
        else if (u < 0x20) out += fmt::format("\\u{:04x}", u);
        else out += c;
    }
    return out + "\"";
}

}  // namespace

void WebNotifications::handOver() {
    const std::int64_t now = m_clock.now();
    std::string json = "[";
    for (const auto& n : m_list.pending()) {
        if (n.fireTime <= now) continue;
        if (json.size() > 1) json += ",";
        json += fmt::format("{{\"id\":{},\"at\":{},\"alert\":{}}}", n.id, n.fireTime, jsonText(n.alert));
    }
    handRemindersToWorker(json + "]");
}

std::optional<NotificationId> WebNotifications::schedule(std::int64_t delaySeconds, std::string alert, Record data) {
    auto id = m_list.schedule(delaySeconds, std::move(alert), std::move(data));
    saveStorage();  // the list must outlive a reload right after
    handOver();
    return id;
}

void WebNotifications::cancel(NotificationId id) {
    m_list.cancel(id);
    saveStorage();
    handOver();
}

void WebNotifications::cancelAll() {
    m_list.cancelAll();
    saveStorage();
    handOver();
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
