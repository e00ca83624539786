/*
 * Carries the accessibility tree out to the page as JSON differences, and the page's actions back
 * into the runtime. The constructor registers listeners: each tree goes through changes(), which
 * compares it with what was last sent, and a result that is not empty is handed to the page. The
 * exported C functions run the other way, turning the page's calls into activate, adjust and focus
 * on the bridge it was given. Outside Emscripten the page calls are empty functions, so the
 * comparison still works without a browser.
 */
#include "web/a11y_bridge.h"

#include <fmt/format.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cmath>
#include <set>

#ifdef __EMSCRIPTEN__
// Called by the page (web/page/a11y_mirror.js) with the bridge it was handed.
extern "C" {
// Ids cross as double because a JavaScript number is one: whole values are exact up to 2^53, and
// the cast restores the 64-bit id.
EMSCRIPTEN_KEEPALIVE void velmora_a11y_activate(web::A11yBridge* bridge, double id) {
    bridge->activate(static_cast<std::uint64_t>(id));
}
EMSCRIPTEN_KEEPALIVE void velmora_a11y_adjust(web::A11yBridge* bridge, double id, int step) {
    bridge->adjust(static_cast<std::uint64_t>(id), step);
}
EMSCRIPTEN_KEEPALIVE void velmora_a11y_focus(web::A11yBridge* bridge, double id) {
    bridge->focus(static_cast<std::uint64_t>(id));
}
}

namespace {
EM_JS(void, velmora_a11y_attach, (void* bridge), { if (Module.velmoraA11y) Module.velmoraA11y.attach(bridge); });
// The text is copied and parsed before this returns, so the caller's string need only outlive the
// call.
EM_JS(void, velmora_a11y_apply, (const char* json), {
    if (Module.velmoraA11y) Module.velmoraA11y.apply(JSON.parse(UTF8ToString(json)));
});
EM_JS(void, velmora_a11y_announce, (const char* text), {
    if (Module.velmoraA11y) Module.velmoraA11y.announce(UTF8ToString(text));
});
}  // namespace
#else
namespace {
void velmora_a11y_attach(void*) {}
void velmora_a11y_apply(const char*) {}
void velmora_a11y_announce(const char*) {}
}  // namespace
#endif

namespace web {
namespace {

std::string json(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) out += fmt::format("\\u{:04x}", c);
                else out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

const char* toggleName(engine::AccessToggle t) {
    switch (t) {
        case engine::AccessToggle::On: return "on";
        case engine::AccessToggle::Off: return "off";
        case engine::AccessToggle::None: break;
    }
    return "";
}

// One node for the mirror; geometry in canvas pixels, whole.
std::string describe(const engine::AccessNode& n, const engine::ContentArea& area) {
    // Both corners are converted, and the size is taken from their unrounded difference. With
    // edges at 10.4 and 20.6, x is 10 and w is 10, the rounded 10.2.
    const engine::Point tl = area.toPixels({n.bounds.left, n.bounds.top});
    const engine::Point br = area.toPixels({n.bounds.right, n.bounds.bottom});
    return fmt::format(R"({{"id":{},"role":{},"label":{},"hint":{},"value":{},"selected":{},"toggle":"{}",)"
                       R"("disabled":{},"focused":{},"adjustable":{},"list":{},"x":{},"y":{},"w":{},"h":{}}})",
                       n.id, json(engine::accessRoleName(n.role)), json(n.label), json(n.hint), json(n.value),
                       n.selected, toggleName(n.toggle), n.disabled, n.focused, n.adjustable, n.list,
                       std::lround(tl.x), std::lround(tl.y), std::lround(br.x - tl.x), std::lround(br.y - tl.y));
}

}  // namespace

A11yBridge::A11yBridge(engine::Runtime& runtime) : m_runtime(runtime) {
    auto& access = runtime.accessibility();
    m_treeListener = access.addTreeListener([this](const engine::AccessTree& tree) {
        const std::string message = changes(tree);
        if (!message.empty()) velmora_a11y_apply(message.c_str());
    });
    m_announceListener = access.addAnnounceListener([](const std::string& text) { velmora_a11y_announce(text.c_str()); });
    velmora_a11y_attach(this);
}

// The page lets go of the bridge first, so it has no pointer to call through; then the listeners
// go, since the tree listener captures this.
A11yBridge::~A11yBridge() {
    velmora_a11y_attach(nullptr);
    m_runtime.accessibility().removeListener(m_treeListener);
    m_runtime.accessibility().removeListener(m_announceListener);
}

void A11yBridge::activate(std::uint64_t id) {
    // Focused first, so the ring shows on what was pressed, as a tap with the keyboard would.
    m_runtime.accessibility().focus(id);
    m_runtime.accessibility().activate(id);
}

void A11yBridge::adjust(std::uint64_t id, int step) { m_runtime.accessibility().adjust(id, step); }

void A11yBridge::focus(std::uint64_t id) {
    // A report for the node already focused stops here, so focus the app itself moved does not
    // come back as a new request.
    if (m_runtime.accessibility().focusedId() != id) m_runtime.accessibility().focus(id);
}

// Each call replaces the remembered state, so a difference is returned once and must be delivered.
// If 1, 2 were sent and the tree now holds 2, 3 with 2 unchanged, nodes carries 3, gone is [1] and
// order is [2,3].
std::string A11yBridge::changes(const engine::AccessTree& tree) {
    const engine::ContentArea& area = m_runtime.content();
    std::map<std::uint64_t, std::string> now;
    std::vector<std::uint64_t> order;
    std::string nodes;
    for (const auto& n : tree.nodes) {
        std::string d = describe(n, area);
        order.push_back(n.id);
        const auto was = m_sent.find(n.id);
        // The description includes pixel geometry, so a node that only moved on the canvas is sent
        // again.
        if (was == m_sent.end() || was->second != d) {
            if (!nodes.empty()) nodes += ",";
            nodes += d;
        }
        now.emplace(n.id, std::move(d));
    }
    std::string gone;
    for (const auto& [id, d] : m_sent)
        if (!now.count(id)) gone += (gone.empty() ? "" : ",") + std::to_string(id);
    // Additions and removals change this list too; when only a label or value differs, order is
    // left out.
    const bool reordered = order != m_order;
    // Must follow the search for gone ids, which needs both the old map and the new one.
    m_sent = std::move(now);
    m_order = order;
    if (nodes.empty() && gone.empty() && !reordered) return {};
    std::string message = "{\"nodes\":[" + nodes + "],\"gone\":[" + gone + "]";
    if (reordered) {
        message += ",\"order\":[";
        for (std::size_t i = 0; i < order.size(); ++i) message += (i ? "," : "") + std::to_string(order[i]);
        message += "]";
    }
    return message + "}";
}

}  // namespace web
