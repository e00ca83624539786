#pragma once
// Alerts that a test answers: one shown at a time, as on a phone, with every request kept.

#include <optional>

#include "platform/alert_queue.h"
#include "platform/fake/call_log.h"

namespace platform::fake {

class FakeAlerts final : public Alerts {
public:
    explicit FakeAlerts(CallLog& log) : m_log(log) {}

    AlertId show(AlertRequest request, AlertAnswer onAnswer) override;
    bool cancel(AlertId id) override;

    const AlertView* shown() const { return m_queue.shown(); }
    std::vector<AlertView> queued() const { return m_queue.queued(); }
    const std::vector<AlertRequest>& history() const { return m_history; }  // every alert asked for

    bool press(int button) { return m_queue.press(button); }
    bool dismiss() { return m_queue.dismiss(); }
    // The button `answerAll` presses; none: alerts wait for `press`.
    void setAnswer(std::optional<int> button) { m_answer = button; }
    // Presses the set answer on the shown alert, then on the next, until none is left (also
    // those shown by an answer) or one has no such button. Returns how many were answered.
    std::size_t answerAll();

private:
    CallLog& m_log;
    AlertQueue m_queue;
    std::vector<AlertRequest> m_history;
    std::optional<int> m_answer;
};

}  // namespace platform::fake
