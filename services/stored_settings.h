#pragma once
// The settings record `AppPreferences` as the preference store holds it, category "app": its
// keys, and the rules that read it back which more than one screen applies (the startup scene at
// every start, the viewer built for a notification launch).

#include "platform/console.h"
#include "platform/preferences.h"
#include "services/reminder_settings.h"
#include "services/stored_number.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace services {

inline constexpr const char* prefsCategory = "app";

namespace key {
inline constexpr const char* indiceDelTema = "indiceDelTema";
inline constexpr const char* cantidadVecesAbierta = "cantidadVecesAbierta";
inline constexpr const char* rate = "rate";
inline constexpr const char* contadorDeInterstitials = "contadorDeInterstitials";
inline constexpr const char* versionDB = "versionDB";
inline constexpr const char* contadorDeVersion = "contadorDeVersion";
inline constexpr const char* notifFrecuency = "notifFrecuency";
inline constexpr const char* notifTime = "notifTime";
inline constexpr const char* notifCateg = "notifCateg";
inline constexpr const char* notifStatus = "notifStatus";
inline constexpr const char* notifSchedule = "notifSchedule";
}  // namespace key

// Every key of the record, in name order.
inline constexpr std::array<const char*, 11> storedKeys = {
    key::cantidadVecesAbierta, key::contadorDeInterstitials, key::contadorDeVersion, key::indiceDelTema,
    key::notifCateg,           key::notifFrecuency,          key::notifSchedule,     key::notifStatus,
    key::notifTime,            key::rate,                    key::versionDB,
};

// A stored number as a whole number; nothing when absent, or not finite, whole and within
// [`lowest`, `highest`] (services/stored_number.h), so a damaged store never reaches arithmetic.
// A value that is stored but unusable is reported on `console`.
std::optional<std::int64_t> storedWhole(platform::Preferences& prefs, const char* name,
                                        std::int64_t lowest = storedIntLowest, std::int64_t highest = storedIntHighest,
                                        const platform::Console& console = {});

// The five reminder mirrors read from the store over `current`: `notifFrecuency` and
// `notifSchedule` stay as they were when none is stored, `notifTime` becomes 0, `notifStatus` 1
// and `notifCateg` the one entry "-1".
ReminderSettings readReminderSettings(platform::Preferences& prefs, ReminderSettings current,
                                     const platform::Console& console = {});

// The reminder categories as stored: the entries joined by ","; "-1" when there is no list.
std::string encodeNotifCateg(const std::optional<std::vector<std::string>>& list);

// The reminder keys of the record as the mirrors hold them: the four settings, `notifSchedule`
// when there is one, and `notifTime`, the slot the scheduler goes on from at the next start.
platform::Record reminderRecord(const ReminderSettings& settings);

// Writes reminderRecord() to the store in one write, so that a restart finds either all of it or
// the record before. Reminder changes that have acted (notifications cancelled or scheduled) are
// stored so at once, not left for the next suspend: a kill would otherwise leave the store
// saying one frequency while the pending notifications follow another. False, with a console
// line, when the store refused it.
bool storeReminderSettings(platform::Preferences& prefs, const ReminderSettings& settings,
                           const platform::Console& console = {});

// The alternate-launch flag `isInterstitial` and the counter that goes with it.
struct AlternateLaunch {
    bool isInterstitial = false;
    std::int64_t counter = 0;  // `contadorDeInterstitials` after this start
    bool operator==(const AlternateLaunch&) const = default;
};

// At a start: the stored counter (0 when absent) + 1; raised, with the counter back at 0, when it
// reaches 2 or when `rate` is anything but "0". So the flag goes up on every second start until
// the user has been taken to rate the app, and on every start afterwards.
AlternateLaunch alternateLaunchAtStart(std::optional<std::int64_t> storedCounter, std::string_view rate);
// The viewer built for a notification launch: the same rule without the test on `rate`.
AlternateLaunch alternateLaunchForNotification(std::optional<std::int64_t> storedCounter);

}  // namespace services
