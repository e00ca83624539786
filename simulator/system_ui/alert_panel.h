#pragma once
// Draws the platform's shown alert above everything, in the style of a phone's alert, and answers
// it from a click on a button or from the keys (back closes it without a button; 1-3 and return
// press a button). While one is up the system layer is modal: nothing beneath takes a touch.

#include "engine/runtime.h"
#include "platform/alert_queue.h"

#include <cstdint>
#include <memory>

namespace simulator {

class AlertPanel {
public:
    AlertPanel(engine::Runtime& runtime, platform::AlertQueue& alerts);
    ~AlertPanel();
    AlertPanel(const AlertPanel&) = delete;
    AlertPanel& operator=(const AlertPanel&) = delete;

    // Redraws when the shown alert changed; called once a frame.
    void update();

private:
    void rebuild();
    bool onKey(const engine::KeyEvent& key);

    engine::Runtime& m_runtime;
    platform::AlertQueue& m_alerts;
    std::shared_ptr<engine::Group> m_group;
    std::uint64_t m_revision = ~std::uint64_t{0};
    engine::ListenerId m_keys = 0;
};

}  // namespace simulator
