#pragma once
// Runtime permissions (Android).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::string_view postNotificationsPermission = "android.permission.POST_NOTIFICATIONS";

enum class PermissionUrgency {
    Low,       // "Low": no explanation is shown again once the user has refused
    Normal,    // "Normal"
    Critical,  // "Critical"
};
std::string_view permissionUrgencyName(PermissionUrgency urgency);

// Called later (never inside `request`) with whether the permission is granted.
using PermissionAnswer = std::function<void(bool granted)>;

class Permissions {
public:
    virtual ~Permissions() = default;

    virtual std::optional<int> androidApiLevel() const = 0;  // absent off Android
    virtual std::vector<std::string> granted() const = 0;
    bool isGranted(std::string_view permission) const;
    virtual void request(std::string_view permission, PermissionUrgency urgency, PermissionAnswer onAnswer = {}) = 0;
};

}  // namespace platform
