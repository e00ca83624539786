/*
 * Reads the reminder settings from the preference store, writes them back, and works out the
 * alternate-launch flag. Numbers pass through `storedWhole`, so a damaged value is handled as a
 * missing one and each caller picks its own fallback. Writing goes through `reminderRecord`, which
 * uses the same keys as the reader.
 */
#include "services/stored_settings.h"

#include "services/stored_number.h"
#include "services/text_helpers.h"

#include <algorithm>

namespace services {

std::optional<std::int64_t> storedWhole(platform::Preferences& prefs, const char* name, std::int64_t lowest,
                                        std::int64_t highest, const platform::Console& console) {
    // A missing value returns silently; only one that is present but unusable is reported, and
    // only when a console was given.
    const auto v = prefs.number(prefsCategory, name);
    if (!v) return std::nullopt;
    const auto w = wholeInRange(*v, lowest, highest);
    if (!w && console)
        console("preferences: stored " + std::string(name) + " " + platform::formatNumber(*v) +
                " is out of range; taken as absent");
    return w;
}

ReminderSettings readReminderSettings(platform::Preferences& prefs, ReminderSettings current,
                                     const platform::Console& console) {
    // The lower bound is 1, so a stored 0 is rejected and the current frequency stays.
    if (const auto f = storedWhole(prefs, key::notifFrecuency, 1, storedIntHighest, console))
        current.notifFrecuency = *f;
    current.notifTime = storedWhole(prefs, key::notifTime, 0, latestNotifTime, console).value_or(0);
    // The fallback goes through `split` as well, giving the single entry "-1", which
    // `encodeNotifCateg` writes back as the same "-1".
    current.notifCateg = split(prefs.text(prefsCategory, key::notifCateg).value_or("-1"), ',');
    current.notifStatus =
        static_cast<int>(storedWhole(prefs, key::notifStatus, storedIntLowest, storedIntHighest, console).value_or(1));
    if (auto schedule = prefs.text(prefsCategory, key::notifSchedule)) current.notifSchedule = std::move(schedule);
    return current;
}

std::string encodeNotifCateg(const std::optional<std::vector<std::string>>& list) {
    // Only a missing list becomes "-1"; an empty list is still a list and goes through `join`.
    return list ? join(*list, ",") : std::string("-1");
}

platform::Record reminderRecord(const ReminderSettings& settings) {
    platform::Record record{
        {key::notifFrecuency, settings.notifFrecuency},
        {key::notifTime, settings.notifTime},
        {key::notifCateg, encodeNotifCateg(settings.notifCateg)},
        {key::notifStatus, settings.notifStatus},
    };
    // Without a schedule the key is left out of the record instead of being stored as empty text.
    if (settings.notifSchedule) record.insert_or_assign(key::notifSchedule, *settings.notifSchedule);
    return record;
}

bool storeReminderSettings(platform::Preferences& prefs, const ReminderSettings& settings,
                           const platform::Console& console) {
    const platform::Record record = reminderRecord(settings);
    if (prefs.write(prefsCategory, record)) return true;
    if (console) console("preferences: could not store " + platform::formatRecord(record));
    return false;
}

namespace {
AlternateLaunch alternateLaunch(std::optional<std::int64_t> storedCounter, bool rated) {
    // Capping at 1 before adding keeps a huge stored counter from overflowing. Absent counts as 0
    // and gives 1, flag down; the next start turns 1 into 2, which raises the flag and resets the
    // counter to 0. A stored 7 is capped to 1 and also gives 2.
    const std::int64_t counter = std::min<std::int64_t>(storedCounter.value_or(0), 1) + 1;
    if (counter >= 2 || rated) return {true, 0};
    return {false, counter};
}
}  // namespace

AlternateLaunch alternateLaunchAtStart(std::optional<std::int64_t> storedCounter, std::string_view rate) {
    // The comparison is on text, so any value other than exactly "0", even an empty one, counts as
    // rated.
    return alternateLaunch(storedCounter, rate != "0");
}

AlternateLaunch alternateLaunchForNotification(std::optional<std::int64_t> storedCounter) {
    return alternateLaunch(storedCounter, false);
}

}  // namespace services
