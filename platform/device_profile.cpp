/*
 * Holds the table of simulated devices and looks one up by its id.
 */
#include "platform/device_profile.h"

namespace platform {

const std::vector<DeviceProfile>& deviceProfiles() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<DeviceProfile> profiles = {
        {"android-phone", "Android phone, 1080 x 1920, Google Play build", 1080, 1920, 3.0, 24, {}, "android",
         "google", 33, "13", "Pixel-class phone"},
        {"iphone", "iPhone with a notch, 1170 x 2532, App Store build", 1170, 2532, 3.0, 47, {47, 34, 0, 0},
         "ios", "apple", 0, "17.2", "iPhone"},
        {"tablet", "3:4 Android tablet, 1536 x 2048, Google Play build", 1536, 2048, 2.0, 24, {}, "android",
         "google", 33, "13", "Tablet"},
        {"android-old", "Android 9 phone, 1080 x 1920, Amazon build", 1080, 1920, 3.0, 24, {}, "android",
         "amazon", 28, "9", "Fire-class phone"},
    };
    return profiles;
}

// Compares ids exactly, case included, and returns a copy; an unknown id gives nullopt rather than
// a default device.
std::optional<DeviceProfile> findDeviceProfile(std::string_view id) {
    for (const auto& p : deviceProfiles())
        if (p.id == id) return p;
    return std::nullopt;
}

}  // namespace platform
