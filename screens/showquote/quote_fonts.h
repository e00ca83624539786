#pragma once
// The quote card's 18 fonts in the order the font button steps through them, by the names the
// font table (assets/fonts/fonts.tsv) resolves.

#include <array>

namespace screens::showquote {

inline constexpr std::array<const char*, 18> fontsTable = {
    "Sansita-Italic.ttf",      "spartanmb.otf",          "hoeflertext_bold.ttf",         "MontserratLight.ttf",
    "CaveatBrush-Regular.ttf", "impactlabelreversed.ttf", "Comfortaa-Regular.ttf",        "AlexBrush-Regular.ttf",
    "Chewy.ttf",               "Eager Naturalist.ttf",   "GloriaHallelujah.ttf",         "Pacifico",
    "specialelite_regular.ttf", "GochiHand-Regular.ttf", "proximanova-extrabold.otf",    "CinzelDecorative-Regular.ttf",
    "HomemadeApple-Regular.ttf", "Oswald-Medium.ttf",
};

}  // namespace screens::showquote
