#pragma once
// The reminder settings as the app holds them while it runs (their mirrors of the stored record).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/reminder_schedule.h"

namespace services {

struct ReminderSettings {
    std::int64_t notifFrecuency = defaultFrequency;  // seconds between two notifications
    std::int64_t notifTime = 0;                      // fire time of the last one scheduled; 0 = none
    // Which quotes reminders may carry: "-1" alone = any; "0" = favourites; "1"…"45" = columns.
    // Absent when no list was ever set (saved as "-1").
    std::optional<std::vector<std::string>> notifCateg = std::vector<std::string>{"-1"};
    int notifStatus = 1;                     // 1 on, 0 blocked by the user
    std::optional<std::string> notifSchedule;  // time of day chosen on the reminder screen
};

}  // namespace services
