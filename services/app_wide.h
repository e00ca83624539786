#pragma once
// The app-wide values set by the entry module, with the platform and store predicates the
// screens branch on.

#include <optional>
#include <string>
#include <string_view>

namespace services {

enum class Store { Google, Apple, Amazon, Other };

Store storeFromName(std::string_view name);
// The name the platform's store facilities know a store by; empty for Other.
std::string_view storeName(Store store);

// The operating systems as the platform names them.
inline constexpr std::string_view platformAndroid = "android";
inline constexpr std::string_view platformIos = "ios";

// The Android API level from which posting notifications needs the user's permission.
inline constexpr int notificationPermissionApiLevel = 33;

struct AppWide {
    std::string platform;        // "android", "ios"
    std::string targetAppStore;  // "google", "apple", "amazon"
    bool isSimulator = false;
    bool notificationService = false;  // present for "google", "apple" or the simulator
    bool lleguePorNotificacion = false;
    bool visiteShowquote = false;
    std::optional<int> contadorDeVersion;

    bool isAndroid() const { return platform == platformAndroid; }
    bool isIos() const { return platform == platformIos; }
    // A phone or tablet system, as opposed to a desktop build.
    bool isMobileOs() const { return isAndroid() || isIos(); }
    Store store() const { return storeFromName(targetAppStore); }
    // Builds for the Apple store, whatever the device.
    bool isApple() const { return store() == Store::Apple; }
    bool isAmazon() const { return store() == Store::Amazon; }
    // The stores whose builds carry the local-notification service.
    bool storeHasNotifications() const { return store() == Store::Google || store() == Store::Apple; }
};

}  // namespace services
