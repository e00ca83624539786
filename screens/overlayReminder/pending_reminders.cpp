/*
 * Turns the stored settings into the screen's starting state, using `frequencyIndex` both to
 * validate a frequency and to find its text, as the tables of values and texts share their
 * positions.
 */
#include "screens/overlayReminder/pending_reminders.h"

#include "services/reminder_schedule.h"

#include <algorithm>

namespace screens::overlayReminder {

std::optional<std::size_t> frequencyIndex(std::int64_t frequency) {
    const auto& values = services::frecuencyValues;
    const auto it = std::find(values.begin(), values.end(), frequency);
    if (it == values.end()) return std::nullopt;
    return static_cast<std::size_t>(it - values.begin());
}

// An unknown frequency gives an empty text.
std::string_view frequencyLine(std::int64_t frequency) {
    const auto index = frequencyIndex(frequency);
    return index ? services::frecuencyItemTexts[*index] : std::string_view();
}

PendingReminders readPendingReminders(const services::ReminderSettings& settings, const platform::WallClock& clock) {
    PendingReminders pending;
    // Only a status of exactly 0 counts as blocked.
    pending.blocked = settings.notifStatus == 0;
    pending.time = readStoredTime(settings.notifSchedule, settings.notifTime, clock);
    pending.frequency = frequencyIndex(settings.notifFrecuency) ? settings.notifFrecuency : services::defaultFrequency;
    pending.rows = buildCategoryRows();
    // Marking works on existing rows, so they are built first.
    markCategoryRows(pending.rows, settings.notifCateg);
    return pending;
}

}  // namespace screens::overlayReminder
