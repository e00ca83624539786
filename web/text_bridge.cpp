/*
 * Carries text between the page's hidden input and the engine: update() tells the page when a
 * field wants text, and the exported functions pass what the page receives back to the bridge,
 * which posts it to the runtime.
 */
#include "web/text_bridge.h"

#include <emscripten.h>

extern "C" {
EMSCRIPTEN_KEEPALIVE void velmora_text_insert(web::TextBridge* bridge, const char* utf8) { bridge->insert(utf8); }
EMSCRIPTEN_KEEPALIVE void velmora_text_delete_back(web::TextBridge* bridge) { bridge->deleteBack(); }
EMSCRIPTEN_KEEPALIVE void velmora_text_submit(web::TextBridge* bridge) { bridge->submit(); }
}

namespace {

EM_JS(void, velmora_text_attach, (void* bridge), { if (Module.velmoraText) Module.velmoraText.attach(bridge); });
EM_JS(void, velmora_text_want, (int wanted), { if (Module.velmoraText) Module.velmoraText.want(!!wanted); });

}  // namespace

namespace web {

TextBridge::TextBridge(engine::Runtime& runtime) : m_runtime(runtime) { velmora_text_attach(this); }

// Replaces the page's pointer with null, since this address is no longer valid afterwards.
TextBridge::~TextBridge() { velmora_text_attach(nullptr); }

void TextBridge::update() {
    const bool wanted = m_runtime.hasTextInputTarget();
    // The page is called only on a change, not every frame.
    if (wanted == m_wanted) return;
    m_wanted = wanted;
    velmora_text_want(wanted ? 1 : 0);
}

void TextBridge::insert(const char* utf8) {
    // Text that comes while no field is wanted is dropped, as is null or empty text.
    if (m_wanted && utf8 && *utf8) m_runtime.postText(utf8);
}

void TextBridge::deleteBack() {
    if (m_wanted) m_runtime.postDeleteBack();
}

void TextBridge::submit() {
    if (m_wanted) m_runtime.postSubmit();
}

}  // namespace web
