#pragma once
// The entry module `main`: runs once when the process starts, before any screen exists. It sets
// the app-wide values, loads the shared modules, configures the system bars, makes sure the
// reminder keys exist, and registers the three process-wide handlers, in this order: opened
// notifications, system events (start, suspend, resume, exit), keys.

#include "app/app_context.h"
#include "app/app_preferences.h"

#include <memory>
#include <optional>

namespace app {

class OrientationGuard;

class EntryModule {
public:
    explicit EntryModule(AppContext& ctx);
    ~EntryModule();
    EntryModule(const EntryModule&) = delete;
    EntryModule& operator=(const EntryModule&) = delete;

    void onNotification(const platform::OpenedNotification& opened);
    void onSystemEvent(const engine::SystemEvent& event);
    bool onKey(const engine::KeyEvent& event);

    // Builds the scene parameters of an opened notification; nothing when the app was in the
    // foreground (such a notification is ignored).
    std::optional<SceneParams> paramsFor(const platform::OpenedNotification& opened) const;

private:
    void registerScenes();
    void saveScreenshot();

    AppContext& m_ctx;
    std::unique_ptr<OrientationGuard> m_guard;
    engine::ListenerId m_systemListener = 0;
    engine::ListenerId m_keyListener = 0;
};

}  // namespace app
