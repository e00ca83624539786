#pragma once
// The accessibility tree in the page: after each frame in which it changed, the nodes that are
// new, gone or different go to the page's mirror (web/page/a11y_mirror.js), which keeps hidden
// elements with ARIA roles and labels over the canvas; what the app announces goes to the page's
// live region. From the page come a mirrored control's activation (a click, Enter or Space, a
// screen reader's double tap), an adjustable's step and the browser's focus moving to a control.

#include "engine/runtime.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace web {

class A11yBridge {
public:
    explicit A11yBridge(engine::Runtime& runtime);
    ~A11yBridge();
    A11yBridge(const A11yBridge&) = delete;
    A11yBridge& operator=(const A11yBridge&) = delete;

    // From the page.
    void activate(std::uint64_t id);
    void adjust(std::uint64_t id, int step);
    void focus(std::uint64_t id);

    // What changed since the last tree sent, as the mirror reads it (JSON); empty when nothing.
    std::string changes(const engine::AccessTree& tree);

private:
    engine::Runtime& m_runtime;
    std::uint64_t m_treeListener = 0, m_announceListener = 0;
    std::map<std::uint64_t, std::string> m_sent;  // each node as last sent
    std::vector<std::uint64_t> m_order;
};

}  // namespace web
