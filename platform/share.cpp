/*
 * Maps share modes to names and back.
 */
#include "platform/share.h"

namespace platform {

std::string_view shareModeName(ShareMode mode) {
    switch (mode) {
        case ShareMode::Social:
            return "social";
        case ShareMode::Sms:
            return "sms";
        case ShareMode::Mail:
            return "mail";
    }
    return "social";
}

std::optional<ShareMode> shareModeFromName(std::string_view name) {
    // Reuses `shareModeName`, so the two directions cannot disagree; a new mode must be added to
    // this list too.
    for (const auto mode : {ShareMode::Social, ShareMode::Sms, ShareMode::Mail})
        if (shareModeName(mode) == name) return mode;
    return std::nullopt;
}

}  // namespace platform
