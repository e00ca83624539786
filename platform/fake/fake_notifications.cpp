/*
 * Keeps scheduled notifications in a list sorted by fire time, measured against the clock passed
 * in. Nothing fires by itself: once the clock reaches its time, an entry stays in the list but no
 * longer counts as pending. Opening one passes it to the handler, or holds it until a handler is
 * set.
 */
#include "platform/fake/fake_notifications.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

namespace platform::fake {

FakeNotifications::FakeNotifications(CallLog& log, const WallClock& clock, std::optional<std::size_t> pendingLimit)
    : m_log(log), m_clock(clock), m_limit(pendingLimit) {}

std::optional<NotificationId> FakeNotifications::schedule(std::int64_t delaySeconds, std::string alert, Record data) {
    m_log.record("notifications", "schedule",
                 fmt::format("{} {} {}", delaySeconds, quoteText(alert), formatRecord(data)));
    if (m_scheduleFails) return std::nullopt;
    const NotificationId id = m_nextId++;
    // A negative delay counts as zero: at clock time 1000, -5 gives 1000 and 60 gives 1060. As
    // pending() wants a time later than now, a zero delay is not pending.
    m_list.push_back({id, m_clock.now() + std::max<std::int64_t>(delaySeconds, 0), std::move(alert), std::move(data)});
    const auto over = overPendingLimit(m_list, m_clock.now(), m_limit);
    std::erase_if(m_list, [&](const auto& n) { return std::find(over.begin(), over.end(), n.id) != over.end(); });
    m_dropped.insert(m_dropped.end(), over.begin(), over.end());
    sortByFireTime(m_list);
    // Returned even when the new notification is itself among those just dropped.
    return id;
}

void FakeNotifications::cancel(NotificationId id) {
    m_log.record("notifications", "cancel", std::to_string(id));
    std::erase_if(m_list, [id](const auto& n) { return n.id == id; });
}

void FakeNotifications::cancelAll() {
    m_log.record("notifications", "cancelAll");
    m_list.clear();
}

std::vector<ScheduledNotification> FakeNotifications::pending() {
    m_log.record("notifications", "pending");
    const auto now = m_clock.now();
    std::vector<ScheduledNotification> out;
    std::copy_if(m_list.begin(), m_list.end(), std::back_inserter(out),
                 [now](const auto& n) { return n.fireTime > now; });
    return out;
}

void FakeNotifications::setOpenedHandler(OpenedHandler handler) {
    m_log.record("notifications", "setOpenedHandler");
    m_handler = std::move(handler);
    if (!m_handler) return;
    // The copy keeps the running function alive if it sets another handler, and m_held is emptied
    // first, so nothing is delivered twice.
    const OpenedHandler current = m_handler;
    for (const auto& opened : std::exchange(m_held, {})) current(opened);
}

bool FakeNotifications::open(NotificationId id, ApplicationState state) {
    const auto it = std::find_if(m_list.begin(), m_list.end(), [id](const auto& n) { return n.id == id; });
    if (it == m_list.end()) return false;
    OpenedNotification opened{std::move(it->alert), std::move(it->data), state};
    // Erased before the handler runs, which may itself schedule or cancel.
    m_list.erase(it);
    if (m_handler) {
        const OpenedHandler handler = m_handler;
        handler(opened);
    } else {
        m_held.push_back(std::move(opened));
    }
    return true;
}

}  // namespace platform::fake
