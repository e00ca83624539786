#pragma once
// A device the simulator stands in for: the screen, the system bars and what the OS reports.
// Lengths in dp/pt are the platform's density-independent units; `density` converts them to pixels.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Insets {
    double top = 0, bottom = 0, left = 0, right = 0;  // dp / pt
};

struct DeviceProfile {
    std::string id;                 // name given to --device, e.g. "android-phone"
    std::string description;
    int screenWidthPx = 1080;       // portrait
    int screenHeightPx = 1920;
    double density = 3.0;           // pixels per dp (Android) or per pt (iOS)
    double statusBarHeight = 24;    // dp / pt
    Insets safeArea;                // dp / pt, portrait
    std::string platform = "android";   // "android" or "ios"
    std::string targetStore = "google"; // "google", "apple" or "amazon"
    int androidApiLevel = 33;       // 0 off Android
    std::string systemVersion = "13";
    std::string model = "Phone";
};

// The built-in profiles, the first one being the default.
const std::vector<DeviceProfile>& deviceProfiles();
std::optional<DeviceProfile> findDeviceProfile(std::string_view id);

}  // namespace platform
