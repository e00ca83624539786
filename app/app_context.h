#pragma once
// What every scene is handed: the engine, the OS services, the colour and font modules, the
// shared services `myModules`, the app-wide values and the random generator. No process-wide
// globals: one context per app, so a test can run several.

#include "app/colors.h"
#include "app/fonts.h"
#include "engine/runtime.h"
#include "platform/console.h"
#include "platform/services.h"
#include "services/my_modules.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace app {

// The parameter record of a navigation; only the viewer reads it, the startup scene passes it on.
struct SceneParams {
    std::optional<std::int64_t> id;
    std::optional<int> myType;
    std::optional<std::string> category;
    std::optional<std::string> prev;
    std::optional<std::string> cameFrom;
    bool operator==(const SceneParams&) const = default;
};

// The app-wide values set by the entry module.
struct AppWide {
    std::string platform;        // "android", "ios"
    std::string targetAppStore;  // "google", "apple", "amazon"
    bool isSimulator = false;
    bool notificationService = false;  // present for "google", "apple" or the simulator
    bool lleguePorNotificacion = false;
    bool visiteShowquote = false;
    std::optional<int> contadorDeVersion;
};

// Scene names.
inline constexpr const char* presentationScene = "presentation";
inline constexpr const char* homeScene = "scene1";
inline constexpr const char* viewerScene = "showquote";
inline constexpr const char* searchScene = "search";
inline constexpr const char* reminderScene = "overlayReminder";

// Scene-variable keys shared by the scenes.
inline constexpr const char* varCantidadVecesAbierta = "cantidadVecesAbierta";
inline constexpr const char* varRate = "rate";
inline constexpr const char* varContadorDeInterstitials = "contadorDeInterstitials";
inline constexpr const char* varIsInterstitial = "isInterstitial";

struct AppContext {
    AppContext(engine::Runtime& rt, platform::Services os_, platform::Console console_)
        : runtime(rt), os(os_), console(std::move(console_)), myModules(os_.files, console) {}
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    engine::Runtime& runtime;
    platform::Services os;
    platform::Console console;

    Colors c;
    Fonts f;
    services::MyModules myModules;
    AppWide app;
    std::mt19937 random{0};

    engine::SceneVariables& vars() { return runtime.scenes().variables(); }
    void log(std::string_view line) const {
        if (console) console(line);
    }
};

}  // namespace app
