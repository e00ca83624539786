#pragma once
// The alerts a platform holds: the one shown and the ones waiting behind it. It draws nothing;
// whoever draws (the engine in the window, a script, a test) reads `shown()` and calls `press`.

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/alerts.h"
#include "platform/console.h"

namespace platform {

struct AlertView {
    AlertId id = 0;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

class AlertQueue final : public Alerts {
public:
    explicit AlertQueue(Console console = {});

    AlertId show(AlertRequest request, AlertAnswer onAnswer) override;
    bool cancel(AlertId id) override;

    const AlertView* shown() const;         // null when no alert is up
    std::vector<AlertView> queued() const;  // behind the shown one, in order
    // Presses button `button` (from 1) of the shown alert. False, and nothing happens, when no
    // alert is up or it has no such button.
    bool press(int button);
    // Closes the shown alert without a button (the back key), answering 0.
    bool dismiss();
    // Changes whenever the shown alert changes, so that a drawer knows when to redraw.
    std::uint64_t revision() const { return m_revision; }

private:
    struct Entry {
        AlertView view;
        AlertAnswer onAnswer;
    };
    bool answerFront(int button);

    std::deque<Entry> m_entries;  // front is the shown one
    AlertId m_nextId = 1;
    std::uint64_t m_revision = 0;
    Console m_console;
};

}  // namespace platform
