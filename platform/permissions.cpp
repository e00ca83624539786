/*
 * Looks a permission up in the list that the implementation's `granted` returns, and names the
 * urgencies.
 */
#include "platform/permissions.h"

#include <algorithm>

namespace platform {

std::string_view permissionUrgencyName(PermissionUrgency urgency) {
    switch (urgency) {
        case PermissionUrgency::Low:
            return "Low";
        case PermissionUrgency::Normal:
            return "Normal";
        case PermissionUrgency::Critical:
            return "Critical";
    }
    return "Normal";
}

bool Permissions::isGranted(std::string_view permission) const {
    // `granted` returns by value, so one named copy must supply both iterators.
    const auto list = granted();
    return std::find(list.begin(), list.end(), permission) != list.end();
}

}  // namespace platform
