#include "platform/fake/fake_alerts.h"

#include <fmt/format.h>

#include "platform/value.h"

namespace platform::fake {

AlertId FakeAlerts::show(AlertRequest request, AlertAnswer onAnswer) {
    std::string detail = fmt::format("{} {}", quoteText(request.title), quoteText(request.message));
    for (const auto& b : request.buttons) detail += " [" + b + "]";
    m_log.record("alerts", "show", detail);
    m_history.push_back(request);
    return m_queue.show(std::move(request), std::move(onAnswer));
}

bool FakeAlerts::cancel(AlertId id) {
    m_log.record("alerts", "cancel", std::to_string(id));
    return m_queue.cancel(id);
}

std::size_t FakeAlerts::answerAll() {
    std::size_t answered = 0;
    // Bounded, so that answers which keep raising new alerts end the test instead of hanging it.
    while (m_answer && m_queue.shown() && answered < 1000 && m_queue.press(*m_answer)) ++answered;
    return answered;
}

}  // namespace platform::fake
