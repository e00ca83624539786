#pragma once
// The scenes' names, the parameter record of a navigation and the scene-variable keys that
// several scenes share.

#include <cstdint>
#include <optional>
#include <string>

namespace services {

// Only the viewer reads it; the startup scene passes it on.
struct SceneParams {
    std::optional<std::int64_t> id;
    std::optional<int> myType;
    std::optional<std::string> category;
    std::optional<std::string> prev;
    std::optional<std::string> cameFrom;
    bool operator==(const SceneParams&) const = default;
};

// `myType` of SceneParams: which set of quotes the viewer opens. A category's value is its entry's
// row in the home list less 1, so the categories run from `myTypeFirstCategory` on.
inline constexpr int myTypeSearch = 1;
inline constexpr int myTypeFavourites = 2;
inline constexpr int myTypeAllQuotes = 3;
inline constexpr int myTypeFirstCategory = 4;

inline constexpr const char* presentationScene = "presentation";
inline constexpr const char* homeScene = "scene1";
inline constexpr const char* viewerScene = "showquote";
inline constexpr const char* searchScene = "search";
inline constexpr const char* reminderScene = "overlayReminder";

inline constexpr const char* varCantidadVecesAbierta = "cantidadVecesAbierta";
inline constexpr const char* varRate = "rate";
inline constexpr const char* varContadorDeInterstitials = "contadorDeInterstitials";
inline constexpr const char* varIsInterstitial = "isInterstitial";

}  // namespace services
