/*
 * Starts one app on a borrowed runtime and clears that runtime when the app ends.
 */
#include "app/velmora_app.h"

namespace app {

VelmoraApp::VelmoraApp(engine::Runtime& runtime, platform::Services os, platform::Console console)
    : m_ctx(runtime, os, std::move(console)), m_entry(std::make_unique<EntryModule>(m_ctx)) {}

VelmoraApp::~VelmoraApp() {
    engine::Runtime& rt = m_ctx.runtime;
    // The members are destroyed after this body, so the context is still whole here.
    rt.tweens().clear();
    rt.timers().cancelAll();
    rt.scenes().destroyAll();
}

void VelmoraApp::start() {
    m_ctx.runtime.postSystemEvent({engine::SystemEventType::ApplicationStart, {}});
    m_ctx.runtime.flush();
}

}  // namespace app
