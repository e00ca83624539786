#pragma once
// What the viewer reads back from the preference store when a notification launch builds it
// before the home screen exists: the five reminder settings, and the alternate-launch flag
// recomputed from the stored counter.

#include "services/context.h"

#include <cstdint>
#include <optional>

namespace screens::showquote {

inline constexpr const char* storedSettingsCategory = "app";

// A stored number as a whole number, when it is a finite value within ±2^53 (a damaged store
// may hold anything).
std::optional<std::int64_t> storedWhole(platform::Preferences& prefs, const char* key);

// `notifFrecuency` (kept when absent), `notifTime`, `notifCateg` (split at commas, "-1" when
// absent), `notifStatus` (1 when absent), `notifSchedule` (kept when absent).
void reloadReminderSettings(services::Context& ctx);

// The stored `contadorDeInterstitials` plus one; from 2 on `isInterstitial` is raised and the
// counter restarts at 0. The counter goes to the scene variable only (the next save writes it).
void recomputeInterstitial(services::Context& ctx);

}  // namespace screens::showquote
