/*
 * Decides whether pending reminder settings may be saved, copies them into the shared reminder
 * settings, and stops or restarts the notifications to match. The caller runs checkSave first and
 * goes on to storeAndRestart only on Saved, since storeAndRestart checks neither permission nor
 * selection itself. Both blockReminders and storeAndRestart go through stopReminders and write the
 * preferences as their last step.
 */
#include "screens/overlayReminder/reminder_save.h"

#include "services/app_wide.h"
#include "services/stored_settings.h"

namespace screens::overlayReminder {

bool lacksNotificationPermission(const platform::Permissions& permissions) {
    const auto api = permissions.androidApiLevel();
    return api && *api >= services::notificationPermissionApiLevel &&
           !permissions.isGranted(platform::postNotificationsPermission);
}

SaveOutcome checkSave(const services::Context& ctx, const PendingReminders& pending, SaveEntry entry) {
    if (entry == SaveEntry::Button && lacksNotificationPermission(ctx.os.permissions))
        return SaveOutcome::PermissionMissing;
    if (!anySelected(pending.rows)) return SaveOutcome::NoCategory;
    return SaveOutcome::Saved;
}

// At 18:50:40 a pending 07:05 PM compares minute 1145 with minute 1130 and gives 900 seconds.
std::int64_t firstDelayAt(const PendingTime& time, const platform::LocalTime& now) {
    return firstDelay(minuteOfDay(time), now.hour * 60 + now.minute);
}

void stopReminders(services::Context& ctx) {
    if (ctx.myModules.scheduler) ctx.myModules.scheduler->cancelTimer();
    // Builds without the notification service have nothing to cancel.
    if (ctx.app.notificationService) ctx.os.notifications.cancelAll();
}

void blockReminders(services::Context& ctx) {
    ctx.myModules.reminders.notifStatus = 0;
    stopReminders(ctx);
    services::storeReminderSettings(ctx.os.preferences, ctx.myModules.reminders, ctx.console);
}

void storeAndRestart(services::Context& ctx, const PendingReminders& pending) {
    services::ReminderSettings& s = ctx.myModules.reminders;
    const std::int64_t now = ctx.os.clock.now();
    s.notifFrecuency = pending.frequency;
    s.notifSchedule = scheduleText(pending.time);
    const std::int64_t delay = firstDelayAt(pending.time, ctx.os.clock.localTime(now));
    stopReminders(ctx);
    s.notifCateg = notifCategFor(pending.rows);
    s.notifStatus = 1;
    // Reset before manageNotification runs, so the store below writes whatever the settings hold
    // once scheduling is done; without a scheduler, that is this 0.
    s.notifTime = 0;
    if (ctx.myModules.scheduler) ctx.myModules.scheduler->manageNotification(delay, now);
    services::storeReminderSettings(ctx.os.preferences, s, ctx.console);
}

}  // namespace screens::overlayReminder
