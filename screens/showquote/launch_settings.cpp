/*
 * Reads numbers and texts from the preference store into the reminder settings and the scene
 * variables. Both loaders take their numbers through storedWhole, so a damaged number counts as
 * absent and gets the same fallback.
 */
#include "screens/showquote/launch_settings.h"

#include "services/text_helpers.h"

#include <cmath>

namespace screens::showquote {

std::optional<std::int64_t> storedWhole(platform::Preferences& prefs, const char* key) {
    const auto v = prefs.number(storedSettingsCategory, key);
    // Up to this bound a double holds whole numbers exactly, and the rounded result fits in 64
    // bits.
    constexpr double limit = 9007199254740992.0;  // 2^53
    if (!v || !std::isfinite(*v) || std::fabs(*v) > limit) return std::nullopt;
    return static_cast<std::int64_t>(std::llround(*v));
}

void reloadReminderSettings(services::Context& ctx) {
    auto& prefs = ctx.os.preferences;
    auto& rem = ctx.myModules.reminders;
    if (const auto f = storedWhole(prefs, "notifFrecuency")) rem.notifFrecuency = *f;
    if (const auto t = storedWhole(prefs, "notifTime")) rem.notifTime = *t;
    rem.notifCateg = services::split(prefs.text(storedSettingsCategory, "notifCateg").value_or("-1"), ',');
    const auto status = storedWhole(prefs, "notifStatus").value_or(1);
    rem.notifStatus = status == 0 ? 0 : 1;
    if (auto schedule = prefs.text(storedSettingsCategory, "notifSchedule")) rem.notifSchedule = std::move(schedule);
}

void recomputeInterstitial(services::Context& ctx) {
    // A stored 0 or nothing gives 1 and a lowered flag; a stored 1 gives 2, so the flag is raised
    // and 0 is kept.
    std::int64_t counter = storedWhole(ctx.os.preferences, services::varContadorDeInterstitials).value_or(0) + 1;
    const bool raise = counter >= 2;
    if (raise) counter = 0;
    ctx.vars().set(services::varIsInterstitial, raise);
    ctx.vars().set(services::varContadorDeInterstitials, counter);
}

}  // namespace screens::showquote
