#pragma once
// `myModules`: the shared services every screen reaches through the app context — the quote
// database, the reminder settings and scheduler, the status-bar flag and the back-key slots of
// open panels. The catalogue (services/catalogue.h), the text helpers (services/text_helpers.h)
// and the interface helpers (services/ui/) are free functions and constants beside it.

#include "services/notification_scheduler.h"
#include "services/quote_database.h"
#include "services/reminder_settings.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string_view>

namespace services {

struct MyModules {
    MyModules(platform::Files& files, platform::Console console, const platform::WallClock* clock = nullptr)
        : database(files, std::move(console), clock) {}

    // `pathDB`, `db`, `versionDBbuild`, `versionDB`, `openDB`, `copyFile`, `checkForUpdateDB`.
    QuoteDatabase database;
    // `notifFrecuency`, `notifTime`, `notifCateg`, `notifStatus`, `notifSchedule`.
    ReminderSettings reminders;
    // `manageNotification`, `addNextNotification`, `pickNotificationQuote`, `myNotificationTimer`;
    // made by the entry module once the engine and the platform exist.
    std::unique_ptr<NotificationScheduler> scheduler;

    // Set by `manageStatusBar`: from then on every app bar reserves room for the status bar.
    bool includeStatusBar = false;

    // The close function of the shared panel that is open (theme picker, games panel, the
    // reminder screen's pickers), or empty. A close function clears its slot first.
    std::function<void()> clearPopup;
    // The viewer's background picker has a slot of its own.
    std::function<void()> clearPopup3;

    // The base quote size: the visible content width / 10, rounded up (77 at 768), for every font.
    double baseQuoteSize = 77;
    double getQuoteSize(std::string_view /*font*/) const { return baseQuoteSize; }
    static double quoteSizeFor(double actualContentWidth) { return std::ceil(actualContentWidth / 10.0); }
};

}  // namespace services
