#pragma once
// What every scene and shared service is handed: the engine, the OS services, the colour and font
// modules, the shared services `myModules`, the app-wide values and the random generator. No
// process-wide globals: one context per app, so a test can run several.

#include "engine/runtime.h"
#include "platform/console.h"
#include "platform/services.h"
#include "services/app_wide.h"
#include "services/my_modules.h"
#include "services/scene_names.h"
#include "style/colors.h"
#include "style/fonts.h"

#include <random>
#include <string_view>

namespace services {

struct Context {
    Context(engine::Runtime& rt, platform::Services os_, platform::Console console_)
        : runtime(rt), os(os_), console(std::move(console_)), myModules(os_.files, console, &os_.clock) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    engine::Runtime& runtime;
    platform::Services os;
    platform::Console console;

    style::Colors c;
    style::Fonts f;
    MyModules myModules;
    AppWide app;
    std::mt19937 random{0};

    engine::SceneVariables& vars() { return runtime.scenes().variables(); }
    void log(std::string_view line) const {
        if (console) console(line);
    }
};

}  // namespace services
