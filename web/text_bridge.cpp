/*
 * Links the page's hidden input to the focused field. The constructor hands the page this object's
 * address, which the exported functions take back with each call. update() tells the page when
 * input is wanted, and the same flag decides whether text, deletions and submits are posted to the
 * runtime.
 */
#include "web/text_bridge.h"

#include "engine/group.h"
#include "engine/widgets/text_field.h"

#include <emscripten.h>

#include <functional>

extern "C" {
EMSCRIPTEN_KEEPALIVE void velmora_text_insert(web::TextBridge* bridge, const char* utf8) { bridge->insert(utf8); }
EMSCRIPTEN_KEEPALIVE void velmora_text_delete_back(web::TextBridge* bridge) { bridge->deleteBack(); }
EMSCRIPTEN_KEEPALIVE void velmora_text_submit(web::TextBridge* bridge) { bridge->submit(); }
EMSCRIPTEN_KEEPALIVE int velmora_text_field_at(web::TextBridge* bridge, double x, double y) {
    return bridge->fieldAt(x, y) ? 1 : 0;
}
}

namespace {

EM_JS(void, velmora_text_attach, (void* bridge), { if (Module.velmoraText) Module.velmoraText.attach(bridge); });
EM_JS(void, velmora_text_want, (int wanted), { if (Module.velmoraText) Module.velmoraText.want(!!wanted); });

}  // namespace

namespace web {

TextBridge::TextBridge(engine::Runtime& runtime) : m_runtime(runtime) { velmora_text_attach(this); }

// Withdraws the address, so that the page does not keep a pointer to a destroyed bridge.
TextBridge::~TextBridge() { velmora_text_attach(nullptr); }

void TextBridge::update() {
    const bool wanted = m_runtime.hasTextInputTarget();
    // The page is called only on a change, not in every frame.
    if (wanted == m_wanted) return;
    m_wanted = wanted;
    velmora_text_want(wanted ? 1 : 0);
}

bool TextBridge::fieldAt(double x, double y) const {
    const engine::Point p = m_runtime.content().toContent({x, y});
    bool found = false;
    std::function<void(const engine::Group&)> walk = [&](const engine::Group& group) {
        for (const auto& child : group.children()) {
            // Skipping a hidden group skips all it holds; once a field matches, stopping keeps a
            // later one from resetting the result to false.
            if (found || !child->isVisible()) continue;
            if (dynamic_cast<const engine::widgets::TextField*>(child.get()))
                found = child->isShown() && child->contentBounds().contains(p);
            else if (const auto* inner = dynamic_cast<const engine::Group*>(child.get())) walk(*inner);
        }
    };
    walk(m_runtime.stage().root());
    return found;
}

void TextBridge::insert(const char* utf8) {
    // The flag dates from the last update(), so input arriving after a release is dropped.
    if (m_wanted && utf8 && *utf8) m_runtime.postText(utf8);
}

void TextBridge::deleteBack() {
    if (m_wanted) m_runtime.postDeleteBack();
}

void TextBridge::submit() {
    if (m_wanted) m_runtime.postSubmit();
}

}  // namespace web
