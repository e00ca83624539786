#pragma once
// The four reminder settings as the screen holds them until "SALVA": whether reminders are
// blocked, the time of day, the frequency and the category rows.

#include "platform/wall_clock.h"
#include "screens/overlayReminder/category_rows.h"
#include "screens/overlayReminder/reminder_time.h"
#include "services/reminder_settings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace screens::overlayReminder {

struct PendingReminders {
    bool blocked = false;  // the switch: on when the user has blocked reminders
    PendingTime time;
    std::int64_t frequency = services::defaultFrequency;  // one of `frecuencyValues`
    CategoryRows rows;
};

// What the screen starts from, read from the settings' mirrors. A stored frequency that is none
// of the nine (a damaged store) starts as the default, as the scheduler also takes it.
PendingReminders readPendingReminders(const services::ReminderSettings& settings, const platform::WallClock& clock);

// The frequency's position among `frecuencyValues`, and its text in `frecuencyItemTexts`.
std::optional<std::size_t> frequencyIndex(std::int64_t frequency);
std::string_view frequencyLine(std::int64_t frequency);

}  // namespace screens::overlayReminder
