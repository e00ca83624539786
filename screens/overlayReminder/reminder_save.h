#pragma once
// What "SALVA" does with the pending settings once the screen has played its part (the switch
// turned off, the note shown): check that reminders can be sent, store the settings in the
// mirrors of `myModules`, and start the reminders afresh from the chosen time of day.

#include "platform/permissions.h"
#include "screens/overlayReminder/pending_reminders.h"
#include "services/context.h"

#include <cstdint>

namespace screens::overlayReminder {

enum class SaveOutcome { Saved, PermissionMissing, NoCategory };
// The button checks the permission first; the switch checks it before it moves.
enum class SaveEntry { Button, Switch };

// On Android from API level 33, posting notifications needs a permission the user may refuse.
bool lacksNotificationPermission(const platform::Permissions& permissions);

// Whether saving may go ahead; nothing is stored when it may not.
SaveOutcome checkSave(const services::Context& ctx, const PendingReminders& pending, SaveEntry entry);

// Seconds from `now` to the first reminder at the pending time (the next time that minute of the
// day comes round, seconds ignored).
std::int64_t firstDelayAt(const PendingTime& time, const platform::LocalTime& now);

// Ends the reminders: the run's timer and every notification still pending.
void stopReminders(services::Context& ctx);

// The switch turned on: reminders off (`notifStatus` 0) and ended, and that stored at once.
void blockReminders(services::Context& ctx);

// Stores the pending frequency, time and categories with reminders on and nothing scheduled, and
// starts a run whose first reminder comes at the pending time. Call after checkSave said Saved.
//
// What has acted is stored when it acts, not at the next suspend: a kill in between would leave
// the store with the old frequency while the new reminders stay pending, and the next start
// would add old-spaced ones after them. The notifications and the preference store are two
// stores (on a phone the system keeps the first), so no one write covers both; each step is
// ordered so that a kill after it leaves a state a start can go on from:
//   1. everything pending is cancelled (killed here: the old settings, nothing pending, and the
//      next start schedules afresh from them, as if "SALVA" had not been pressed);
//   2. the run's first reminder is scheduled at the chosen time (killed here: the old settings
//      go on from that one reminder, evenly spaced);
//   3. the settings and `notifTime` are stored in one write (from here the new settings hold; a
//      kill later in the run is made good by the next start, which goes on from what is pending).
void storeAndRestart(services::Context& ctx, const PendingReminders& pending);

}  // namespace screens::overlayReminder
