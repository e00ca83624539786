#pragma once
// The events a run loop feeds the app, besides touches: system events and keys.

#include <any>
#include <string>
#include <string_view>

namespace engine {

enum class SystemEventType { ApplicationStart, ApplicationSuspend, ApplicationResume, ApplicationExit };

struct SystemEvent {
    SystemEventType type = SystemEventType::ApplicationStart;
    // What the platform handed over at launch (e.g. an opened notification); empty otherwise.
    std::any launchArgs;
};

// "applicationStart", "applicationSuspend", "applicationResume", "applicationExit"
std::string_view systemEventName(SystemEventType type);

enum class KeyPhase { Down, Up };

struct KeyEvent {
    std::string keyName;  // "back", "enter", "deleteBack", or the character typed, e.g. "f"
    KeyPhase phase = KeyPhase::Down;
};

}  // namespace engine
