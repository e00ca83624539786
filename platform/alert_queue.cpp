/*
 * Keeps alerts in the order they were requested, the front one shown and the rest waiting. An
 * alert leaves by a press, a dismissal or a cancel, and its callback then gets the button's
 * number, counted from 1, or 0 when no button was chosen. m_revision rises only when the shown
 * alert changes; waiting entries come and go without touching it.
 */
#include "platform/alert_queue.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

namespace platform {

AlertQueue::AlertQueue(Console console) : m_console(std::move(console)) {}

AlertId AlertQueue::show(AlertRequest request, AlertAnswer onAnswer) {
    // Without a button press() would refuse every number.
    if (request.buttons.empty()) request.buttons.push_back("OK");
    if (request.buttons.size() > maxAlertButtons) {
        if (m_console)
            m_console(fmt::format("alert \"{}\": {} buttons, only the first {} are shown", request.title,
                                  request.buttons.size(), maxAlertButtons));
        request.buttons.resize(maxAlertButtons);
    }
    const AlertId id = m_nextId++;
    m_entries.push_back(
        {{id, std::move(request.title), std::move(request.message), std::move(request.buttons)}, std::move(onAnswer)});
    if (m_entries.size() == 1) ++m_revision;
    return id;
}

// The pointer is good only while that alert stays at the front.
const AlertView* AlertQueue::shown() const { return m_entries.empty() ? nullptr : &m_entries.front().view; }

std::vector<AlertView> AlertQueue::queued() const {
    std::vector<AlertView> out;
    for (std::size_t i = 1; i < m_entries.size(); ++i) out.push_back(m_entries[i].view);
    return out;
}

bool AlertQueue::press(int button) {
    if (m_entries.empty()) return false;
    // 0 is refused here because it stands for a dismissal.
    if (button < 1 || static_cast<std::size_t>(button) > m_entries.front().view.buttons.size()) return false;
    return answerFront(button);
}

bool AlertQueue::dismiss() { return !m_entries.empty() && answerFront(0); }

bool AlertQueue::cancel(AlertId id) {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.view.id == id; });
    if (it == m_entries.end()) return false;
    if (it == m_entries.begin()) return answerFront(0);
    // Moved out before the erase destroys the entry, and called after it, so the callback may
    // change the queue.
    AlertAnswer onAnswer = std::move(it->onAnswer);
    m_entries.erase(it);
    if (onAnswer) onAnswer(0);
    return true;
}

bool AlertQueue::answerFront(int button) {
    // Taken off the queue before the answer runs: an answer that shows the next alert, or that
    // presses again, finds the queue as the user does.
    AlertAnswer onAnswer = std::move(m_entries.front().onAnswer);
    m_entries.pop_front();
    ++m_revision;
    if (onAnswer) onAnswer(button);
    return true;
}

}  // namespace platform
