#pragma once
// One running app: its context and entry module over a runtime and a set of OS services. The
// simulator makes one over the desktop services; tests make them over the fake ones.

#include "app/app_context.h"
#include "app/entry_module.h"

#include <memory>

namespace app {

class VelmoraApp {
public:
    VelmoraApp(engine::Runtime& runtime, platform::Services os, platform::Console console);
    // The scenes go first: they and their panels refer to the context until they are gone.
    ~VelmoraApp();
    VelmoraApp(const VelmoraApp&) = delete;
    VelmoraApp& operator=(const VelmoraApp&) = delete;

    AppContext& context() { return m_ctx; }
    EntryModule& entry() { return *m_entry; }

    // The platform's start event: the app enters the startup scene (or opens a launch notification).
    void start();

private:
    AppContext m_ctx;
    std::unique_ptr<EntryModule> m_entry;
};

}  // namespace app
