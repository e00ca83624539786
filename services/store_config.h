#pragma once
// Where the app is found in the stores, and its privacy page: every address and id the app hands
// to the platform, in one place. Change them here, together, when the store listings change.

#include <string_view>

namespace services::store {

// The app's id on the Apple App Store (`iOSAppId`).
inline constexpr std::string_view iOSAppId = "6739104825";
// Its product id (ASIN) on the Amazon Appstore.
inline constexpr std::string_view amazonProductId = "B0DVLMR4QZ";

// Store pages. The Google Play details page takes the Android package name as its `id` query.
inline constexpr std::string_view googlePlayDetailsPage = "https://play.google.com/store/apps/details?id=";
inline constexpr std::string_view appleAppPage = "https://apps.apple.com/app/id";
inline constexpr std::string_view amazonStoreHost = "https://www.amazon.com";
inline constexpr std::string_view amazonProductPath = "/gp/product/";

// The privacy-policy page opened from the home menu.
inline constexpr std::string_view privacyPolicyPage = "https://velmora.example/privacy";

}  // namespace services::store
