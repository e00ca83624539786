#pragma once
// What the OS reports about itself and the app, the system bars, and ending the app.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class StatusBarMode {
    Hidden,
    Default,
    Dark,
    Translucent,
    LightTransparent,  // light content over a transparent bar
    DarkTransparent,
};
std::string_view statusBarModeName(StatusBarMode mode);

enum class SystemUiVisibility {
    Default,          // "default"
    LowProfile,       // "lowProfile": dimmed system bars (Android below API level 19)
    Immersive,        // "immersive"
    ImmersiveSticky,  // "immersiveSticky": bars hidden, shown over the app by a swipe
};
std::string_view systemUiVisibilityName(SystemUiVisibility visibility);

class System {
public:
    virtual ~System() = default;

    virtual std::string platformName() const = 0;  // "android", "ios"
    virtual std::string targetStore() const = 0;   // "google", "apple", "amazon"
    virtual bool isSimulator() const = 0;
    virtual std::string appVersion() const = 0;
    virtual std::string systemVersion() const = 0;
    virtual std::string packageName() const = 0;  // the Android package name; empty off Android

    virtual void setStatusBar(StatusBarMode mode) = 0;
    virtual StatusBarMode statusBar() const = 0;
    virtual void requestSystemUiVisibility(SystemUiVisibility visibility) = 0;
    virtual SystemUiVisibility systemUiVisibility() const = 0;

    // Asks for the app to end once the current event has been handled.
    virtual void exit() = 0;
};

}  // namespace platform
