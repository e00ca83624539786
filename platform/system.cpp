/*
 * Turns status bar and system UI modes into fixed texts, which the fake system puts in its call
 * log. The views point at string literals, so they stay valid for the whole run.
 */
#include "platform/system.h"

namespace platform {

std::string_view statusBarModeName(StatusBarMode mode) {
    switch (mode) {
        case StatusBarMode::Hidden:
            return "hidden";
        case StatusBarMode::Default:
            return "default";
        case StatusBarMode::Dark:
            return "dark";
        case StatusBarMode::Translucent:
            return "translucent";
        case StatusBarMode::LightTransparent:
            return "lightTransparent";
        case StatusBarMode::DarkTransparent:
            return "darkTransparent";
    }
    // Reached when the value matches no enumerator, such as one cast from an integer. The switch
    // has no default label, so compilers can warn about a mode left without a case.
    return "default";
}

std::string_view systemUiVisibilityName(SystemUiVisibility visibility) {
    switch (visibility) {
        case SystemUiVisibility::Default:
            return "default";
        case SystemUiVisibility::LowProfile:
            return "lowProfile";
        case SystemUiVisibility::Immersive:
            return "immersive";
        case SystemUiVisibility::ImmersiveSticky:
            return "immersiveSticky";
    }
    return "default";
}

}  // namespace platform
