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

// Stores the pending frequency, time and categories with reminders on and nothing scheduled, and
// starts a run whose first reminder comes at the pending time. Call after checkSave said Saved.
void storeAndRestart(services::Context& ctx, const PendingReminders& pending);

}  // namespace screens::overlayReminder
