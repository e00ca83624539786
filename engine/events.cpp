/*
 * Maps each system event type to its fixed text name; the views point at string literals, so they
 * stay valid throughout.
 */
#include "engine/events.h"

namespace engine {

std::string_view systemEventName(SystemEventType type) {
    switch (type) {
        case SystemEventType::ApplicationStart: return "applicationStart";
        case SystemEventType::ApplicationSuspend: return "applicationSuspend";
        case SystemEventType::ApplicationResume: return "applicationResume";
        case SystemEventType::ApplicationExit: return "applicationExit";
    }
    return "";
}

}  // namespace engine
