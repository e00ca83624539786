// The reminder screen as a person uses it: what it shows from the stored settings, the popups,
// the switch, "SALVA" and its alerts, the back key, and visits away and back.
#include "reminder_fixture.h"

#include "services/ui/clear_popup.h"

namespace velmora::testing {
namespace {

using screens::overlayReminder::OpenPopup;

// Joins gtest's Test with the fixture, so each TEST_F runs on its own fake platform, clock,
// settings and scheduler, with the home scene already up and the posting permission granted. A
// test changes the clock, the settings or the permission before enter() when the screen has to
// start from them. Tests that need several starting states build more ReminderFixture objects in
// their bodies, and those share nothing with the inherited one.
class ReminderScreen : public ::testing::Test, public ReminderFixture {};

// With no schedule stored, the time of day comes from the epoch itself, not from the clock:
// 1970-01-01 00:00 UTC is 01:00 in a zone 3600 s east, though the clock stands at 21:10. The
// pending form "1-0-AM" is unpadded, while the line on screen pads both numbers.
TEST_F(ReminderScreen, NeverSavedShowsTheEpochsTimeOfDayInTheZone) {
    setLocalNow("2026-12-24 21:10:00", 3600);
    enter();
    EXPECT_EQ(dump("timeLine"), "01:00 AM");
    EXPECT_EQ(dump("pendingTime"), "1-0-AM");
    EXPECT_EQ(dump("blocked"), "false");
    EXPECT_EQ(dump("frequencyLine"), "24 h (una volta al giorno)");
    EXPECT_EQ(dump("summary"), "Tutte le categorie");
    EXPECT_EQ(dump("popup"), "none");
}

// Midnight has two stored spellings, hour 12 and hour 0. Both must show as 12:00 AM, and saving
// normalises to hour 0, so code that reads notifSchedule after a save meets "0-0-AM".
TEST_F(ReminderScreen, StoredMidnightShowsTwelveAndIsSavedAsZero) {
    settings().notifSchedule = "12-0-AM";
    enter();
    EXPECT_EQ(dump("timeLine"), "12:00 AM");
    tapNamed("save");
    EXPECT_EQ(settings().notifSchedule, "0-0-AM");
}

// The minute wheel has a row for every fifth minute, so 37 has no row of its own and the wheel
// rests on 35. The stored minute must survive a look at the picker: if closing copied the wheel's
// 35 unasked, the reminder would move by two minutes.
TEST_F(ReminderScreen, OddMinuteShowsAsStoredAndTheWheelOpensBelowIt) {
    settings().notifSchedule = "8-37-PM";
    enter();
    EXPECT_EQ(dump("timeLine"), "08:37 PM");
    tapNamed("editTime");
    EXPECT_EQ(dump("popup"), "time");
    auto& wheel = screen().timePicker().wheel();
    EXPECT_EQ(wheel.selectedLabel(0), "08");
    EXPECT_EQ(wheel.selectedLabel(1), "35");
    EXPECT_EQ(wheel.selectedLabel(2), "PM");

    EXPECT_TRUE(named("reminder dim")->isVisible());
    tapNamed("closeTime");  // nothing turned: nothing changes
    EXPECT_EQ(dump("popup"), "none");
    EXPECT_FALSE(named("reminder dim")->isVisible());
    EXPECT_EQ(dump("pendingTime"), "8-37-PM");
    tapNamed("save");
    EXPECT_EQ(settings().notifSchedule, "8-37-PM");
}

// Two rows up from the opening 35 are two steps of five minutes, hence 45. The odd 37 is given up
// once a wheel has been turned.
TEST_F(ReminderScreen, TurnedWheelsBecomeThePendingTimeOnClose) {
    settings().notifSchedule = "8-37-PM";
    enter();
    tapNamed("editTime");
    const engine::Box minutes = bounds("wheelMinute");
    // A finger that drags up two rows and stops there before it lifts.
    const engine::Point from = minutes.center(), to{from.x, from.y - 2 * screens::overlayReminder::pickerRowHeight};
    down(from);
    // Spreads the drag over twelve frames, so the list receives a series of small moves as from a
    // real finger.
    for (int i = 1; i <= 12; ++i) {
        advance(engine::kFrameMs);
        move({from.x, from.y + (to.y - from.y) * i / 12});
    }
    // Holding still before the lift lets the finger's speed die away; a lift in motion could glide
    // the wheel past the second row. The longer wait after the lift gives the wheel time to settle
    // on its row.
    advance(300);
    up(to);
    advance(1000);
    EXPECT_EQ(dump("pendingTime"), "8-37-PM");  // taken only when the picker closes
    back();  // the back key closes the picker through clearPopup
    EXPECT_EQ(dump("popup"), "none");
    EXPECT_EQ(dump("pendingTime"), "8-45-PM");
    EXPECT_EQ(dump("timeLine"), "08:45 PM");
    EXPECT_EQ(runtime().scenes().currentName(), app::reminderScene);
    // The hook must be empty again once the popup has gone, or the next press of the back key
    // would go to a closed popup instead of leaving the screen.
    EXPECT_FALSE(ctx().myModules.clearPopup);
}

TEST_F(ReminderScreen, FrequencyRowMovesTheMarkerAndClosesALittleLater) {
    enter();
    tapNamed("editFrequency");
    // marked() counts from 0 while the control names count from 1, so 8 is the ninth row, the 24
    // hours of the default 86400 s, and "frequency 1" below is index 0, 1800 s.
    EXPECT_EQ(screen().frequencyList().marked(), 8u);
    tapNamed("frequency 1");
    EXPECT_EQ(dump("pendingFrequency"), "1800");
    EXPECT_EQ(dump("frequencyLine"), "30 min");
    EXPECT_EQ(screen().frequencyList().marked(), 0u);
    // The list stays up for a moment after the tap so that the moved marker can be seen; the
    // pending value and the line behind it have already changed.
    EXPECT_EQ(dump("popup"), "frequency");
    advance(120);
    EXPECT_EQ(dump("popup"), "none");
    EXPECT_FALSE(ctx().myModules.clearPopup);
    EXPECT_EQ(settings().notifFrecuency, 86400);  // pending until saved
}

TEST_F(ReminderScreen, DimLayerClosesOnlyTheFrequencyList) {
    enter();
    // A point 10 units inside the bottom left corner of the area, where the tap meets the dim
    // layer and not a popup's own controls.
    const engine::Point corner{area().originX + 10, area().originY + area().actualHeight - 10};
    tapNamed("editTime");
    tap(corner);
    // The time picker ignores the tap on the dim layer and has to be closed by its own control or
    // the back key.
    EXPECT_EQ(dump("popup"), "time");
    tapNamed("closeTime");

    tapNamed("editFrequency");
    tap(corner);
    EXPECT_EQ(dump("popup"), "none");
    // Dismissing the list through the dim layer chooses nothing, so the frequency keeps its
    // default.
    EXPECT_EQ(dump("pendingFrequency"), "86400");

    advance(600);  // the edit icon's deafness is over
    tapNamed("editFrequency");
    EXPECT_EQ(dump("popup"), "frequency");
    tapNamed("back");  // the dim layer covers the bar too
    // The tap lands where the back arrow is, but the dim layer takes it first, so the scene does
    // not change.
    EXPECT_EQ(runtime().scenes().currentName(), app::reminderScene);
}

TEST_F(ReminderScreen, ChooserTapsFollowTheRowRulesAndTheSummaryFollowsOnClose) {
    enter();
    tapNamed("editCategories");
    advance(250);
    EXPECT_EQ(dump("popup"), "categories");
    // The first row stands for all categories. Tapping it while everything is selected clears the
    // whole selection; tapping it with only some or none selected selects everything.
    tapNamed("category 1");  // everything off
    EXPECT_EQ(dump("selected"), "");
    tapNamed("category 2");
    tapNamed("category 9");
    // The dump gives category ids, not row numbers. The first row is "all" and ids start at 0, so
    // row n holds id n - 2: row 2 is 0 and row 9 is 7.
    EXPECT_EQ(dump("selected"), "0,7");
    EXPECT_EQ(dump("summary"), "Tutte le categorie");  // refreshed only when the chooser has closed
    tapNamed("closeCategories");
    EXPECT_EQ(dump("summary"), "Tutte le categorie");
    advance(250);
    EXPECT_EQ(dump("popup"), "none");
    EXPECT_EQ(dump("summary"), "Preferite, Credere in Se Stessi");
}

TEST_F(ReminderScreen, ChooserOpensAtTheTopAndItsThumbIsWhiteAtFortyPercent) {
    enter();
    tapNamed("editCategories");
    const auto main = named("reminder main");
    EXPECT_TRUE(main->isVisible()) << "seen through the panel while it fades in";
    advance(250);
    EXPECT_FALSE(main->isVisible()) << "nothing is drawn under the opaque panel";
    auto& list = *screen().chooser().list().view();
    // Moves the list away from its top first, so that the zero offset checked after reopening
    // proves a reset.
    list.setContentOffset(-800);
    tapNamed("closeCategories");
    EXPECT_TRUE(main->isVisible()) << "back as soon as the panel starts to fade out";
    advance(250);
    // Together with the 250 ms of the fade this passes the half second in which the edit icon
    // ignores touches; a tap made sooner would not reopen the chooser.
    advance(300);
    tapNamed("editCategories");
    EXPECT_EQ(list.contentOffset(), 0);
    const auto thumb = screen().chooser().list().thumb();
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->image()->tint(), (engine::Color{1, 1, 1, 0.4}));
    // The list scrolls as far as the last row and the bottom inset.
    EXPECT_EQ(list.scrollHeight(), 47 * screens::overlayReminder::chooserRowHeight + area().safeArea.bottom);
}

TEST_F(ReminderScreen, SelectingEveryRowOneByOneSavesAnyQuote) {
    // An empty list means no category at all, unlike the default "-1", which means all of them.
    settings().notifCateg = std::vector<std::string>{};
    enter();
    EXPECT_EQ(dump("summary"), "");
    tapNamed("editCategories");
    auto& list = *screen().chooser().list().view();
    for (int row = 2; row <= 47; ++row) {
        // Scrolls by row - 2 row heights before each tap, because tapNamed needs a visible
        // control. For row 10 that is eight rows, which leaves one row above it.
        list.setContentOffset(-screens::overlayReminder::chooserRowHeight * (row - 2));
        tapNamed("category " + std::to_string(row));
        // The "all" row turns on by itself only with the last of the 46 categories; after row 46
        // it must still be off.
        EXPECT_EQ(screen().pending().rows.front().isSelected, row == 47 ? 1 : 0) << "after row " << row;
    }
    tapNamed("closeCategories");
    advance(250);
    EXPECT_EQ(dump("summary"), "Tutte le categorie");
    EXPECT_EQ(screen().pending().rows.front().isSelected, 1);
    tapNamed("save");
    // A complete selection is stored as the single id "-1" and not as 46 separate ids.
    EXPECT_EQ(settings().notifCateg, (std::vector<std::string>{"-1"}));
}

TEST_F(ReminderScreen, LongSummaryShrinksUntilItEndsAboveTheTimeLabel) {
    // The five longest names make three lines at the first size on a phone.
    settings().notifCateg = std::vector<std::string>{"34", "44", "26", "42", "33"};
    enter();
    const auto& b = screen().blocks();
    // The summary names three categories and counts the rest: five selected, three named, "altri
    // 2". The comma inside the third name does not start a fourth.
    EXPECT_EQ(dump("summary"), "Superare gli Ostacoli della Vita, Rischio e sul Rischiare, Vittoria, sul Vincere e "
                               "sui Vincitori e altri 2.");
    // The summary's y is its top edge and the label's y is its centre, which is why half the
    // label's height is taken off on one side only.
    EXPECT_LT(b.summary->y() + b.summary->height(), b.timeLabel->y() - b.timeLabel->height() / 2);

    // After the chooser closes on a short summary, the first size comes back.
    tapNamed("editCategories");
    // Only five categories are on, so this tap on the first row selects all of them and gives the
    // short summary.
    tapNamed("category 1");
    tapNamed("closeCategories");
    advance(250);
    // Fitting must start again from the first size at each refresh. If it went on from the last
    // fitted size, the text could only ever get smaller.
    EXPECT_EQ(b.summary->size(), b.summarySize);
    EXPECT_EQ(dump("summary"), "Tutte le categorie");
}

TEST_F(ReminderScreen, BlockingAsksFirstAndStopsEverythingOnOk) {
    enter();
    tapNamed("save");
    advance(1100);
    // Makes sure a reminder is pending, since otherwise the empty list checked after OK would
    // prove nothing.
    ASSERT_GT(firstNotificationIn(), 0);

    tapNamed("switch");
    EXPECT_EQ(alertTitle(), "Notifiche :(");
    EXPECT_EQ(os().alerts().shown()->message, "Conferma di voler interrompere le notifiche.");
    EXPECT_EQ(os().alerts().shown()->buttons, (std::vector<std::string>{"OK", "ANNULLA"}));
    answer(2);  // ANNULLA
    // Cancelling must leave the switch, the stored status and the pending reminder as they were;
    // the switch does not count as moved until the alert is answered.
    EXPECT_EQ(dump("blocked"), "false");
    EXPECT_EQ(settings().notifStatus, 1);
    EXPECT_GT(firstNotificationIn(), 0);

    tapNamed("switch");
    answer(1);
    EXPECT_EQ(dump("blocked"), "true");
    EXPECT_EQ(settings().notifStatus, 0);
    EXPECT_EQ(ctx().myModules.scheduler->state(), services::NotificationScheduler::State::Idle);
    EXPECT_TRUE(os().notifications().pending().empty());
    // Gives the knob time to finish its slide, which runs on after the state has already changed.
    advance(400);
    EXPECT_FALSE(screen().blocks().blockSwitch->isSliding());
}

// Unblocking where posting needs a permission the app lacks would promise reminders that never
// come: the permission alert shows instead and the reminders stay off.
TEST(ReminderSwitch, UnblockingNeedsThePermissionWhereTheSystemAsksForIt) {
    struct Case {
        const char* name;
        std::optional<int> api;
        bool granted;
        bool unblocked;
    };
    // The cases sit on both sides of API level 33, where Android began to ask for this permission
    // at run time. At level 32 the missing grant must not hold the switch back.
    for (const Case& c : {Case{"api 33 without the permission", 33, false, false},
                          Case{"api 34 without the permission", 34, false, false},
                          Case{"api 33 with the permission", 33, true, true},
                          Case{"api 32, nothing to grant", 32, false, true}}) {
        SCOPED_TRACE(c.name);
        ReminderFixture f;
        // Set before enter(), so the screen opens blocked and the tap on the switch unblocks.
        f.settings().notifStatus = 0;
        f.os().permissions().setApiLevel(c.api);
        f.os().permissions().setGranted(platform::postNotificationsPermission, c.granted);
        f.enter();
        ASSERT_EQ(f.dump("blocked"), "true");
        f.tapNamed("switch");
        if (c.unblocked) {
            EXPECT_EQ(f.alertTitle(), "");
            EXPECT_EQ(f.dump("blocked"), "false");
            EXPECT_EQ(f.settings().notifStatus, 1);
            // Unblocking saves as well: the pending time, midnight from the epoch in UTC, reaches
            // the settings without a press of "SALVA".
            EXPECT_EQ(f.settings().notifSchedule, "0-0-AM");
            EXPECT_EQ(f.ctx().myModules.scheduler->state(), services::NotificationScheduler::State::Running);
        } else {
            EXPECT_EQ(f.alertTitle(), "Accesso alle notifiche richiesto");
            f.answer(1);
            f.advance(900);
            EXPECT_EQ(f.dump("blocked"), "true");
            // The note must stay hidden after a refusal; 900 ms is long enough for it to show
            // fully after a successful save.
            EXPECT_EQ(f.screen().blocks().note->opacity(), 0);
            EXPECT_EQ(f.settings().notifStatus, 0);
            EXPECT_FALSE(f.settings().notifSchedule);
            EXPECT_TRUE(f.os().notifications().pending().empty());
        }
    }
}

// Saving while blocked also lifts the block, without asking, so the screen, the stored status and
// the scheduler must all agree again afterwards.
TEST_F(ReminderScreen, BlockThenSaveStartsTheRemindersAgain) {
    enter();
    tapNamed("switch");
    answer(1);
    advance(1100);
    tapNamed("save");
    EXPECT_EQ(dump("blocked"), "false");
    EXPECT_EQ(settings().notifStatus, 1);
    EXPECT_EQ(ctx().myModules.scheduler->state(), services::NotificationScheduler::State::Running);
    EXPECT_EQ(firstNotificationIn(), 86400);  // midnight chosen, saved at midnight
}

TEST_F(ReminderScreen, SavesAtTenPastNineFireAtTheNextChosenMinute) {
    struct Case {
        const char* schedule;
        std::int64_t delay;
    };
    // Delays counted from 21:10 local time: 21:30 is 20 minutes away, 1200 s. 21:10 is the current
    // minute, which counts as past, so it waits a full day. 20:00 went by 70 minutes ago, 86400 -
    // 4200 = 82200. 08:00 comes in 10 h 50 min, 39000 s.
    const Case cases[] = {{"9-30-PM", 1200}, {"9-10-PM", 86400}, {"8-0-PM", 82200}, {"8-0-AM", 39000}};
    for (const auto& c : cases) {
        ReminderFixture f;
        f.setLocalNow("2026-12-24 21:10:20", 3600);
        f.settings().notifSchedule = c.schedule;
        f.settings().notifTime = 123456;  // a run of the past: saving starts afresh
        f.enter();
        f.tapNamed("save");
        // The current minute's seconds are ignored: the first one comes 20 s past the chosen minute.
        EXPECT_EQ(f.firstNotificationIn(), c.delay) << c.schedule;
        // notifTime holds the moment of the scheduled reminder as epoch seconds, not a delay, and
        // the old run's value is overwritten.
        EXPECT_EQ(f.settings().notifTime, f.os().clock().now() + c.delay) << c.schedule;
        EXPECT_EQ(f.settings().notifSchedule, c.schedule);
        EXPECT_EQ(f.alertTitle(), "");
        f.advance(900);
        EXPECT_EQ(f.screen().blocks().note->opacity(), 1) << c.schedule;
    }
}

TEST_F(ReminderScreen, SaveStoresThePendingSettingsAndCancelsWhatWasPending) {
    os().notifications().schedule(500, "old", {});
    // With no stored schedule the screen takes its time of day from notifTime, here eight minutes
    // past midnight.
    settings().notifTime = os().clock().now() + 500;  // 00:08:20, the last one scheduled
    enter();
    EXPECT_EQ(dump("timeLine"), "12:08 AM");
    tapNamed("editFrequency");
    tapNamed("frequency 8");
    advance(200);
    tapNamed("save");
    EXPECT_EQ(settings().notifFrecuency, 43200);
    EXPECT_EQ(settings().notifStatus, 1);
    for (const auto& n : os().notifications().pending()) EXPECT_NE(n.alert, "old") << n.fireTime - os().clock().now();
    // The chosen time has no seconds, so the wait is 8 whole minutes, 480 s, and not the 500 s of
    // the old reminder.
    EXPECT_EQ(firstNotificationIn(), 480);
    EXPECT_EQ(os().notifications().pending().size(), 1u);
}

// A change that has acted is in the preference store when it acts, not at the next suspend: a
// kill after "SALVA" would otherwise restart on the old frequency with the new reminders pending.
// The store is written last, in one write, once the run's first reminder is scheduled, so that a
// kill at any step leaves the store and the pending reminders agreeing.
TEST_F(ReminderScreen, SavingAndBlockingAreStoredAtOnceAfterTheRemindersAct) {
    enter();
    tapNamed("editFrequency");
    tapNamed("frequency 1");
    advance(200);
    // Empties the call log so that the order checked below covers the save alone and not the calls
    // made on entering.
    os().calls().clear();
    tapNamed("save");
    const auto pending = os().notifications().pending();
    ASSERT_EQ(pending.size(), 1u);
    const platform::Record stored = os().preferences().category("app");
    EXPECT_EQ(stored, (platform::Record{{"notifFrecuency", 1800},
                                        {"notifTime", static_cast<double>(pending.back().fireTime)},
                                        {"notifCateg", "-1"},
                                        {"notifStatus", 1},
                                        {"notifSchedule", "0-0-AM"}}));
    std::vector<std::string> order;
    // Calls named "pending" are left out because they only read the list, as this test itself does
    // above; what matters is the order of the calls that change something.
    for (const auto& c : os().calls().calls())
        if ((c.service == "preferences" || c.service == "notifications") && c.name != "pending")
            order.push_back(c.service + "." + c.name);
    EXPECT_EQ(order, (std::vector<std::string>{"notifications.cancelAll", "notifications.schedule", "preferences.write"}));

    advance(1100);
    tapNamed("switch");
    answer(1);
    EXPECT_EQ(os().preferences().number("app", "notifStatus"), 0.0);
    // Blocking changes the status and keeps the saved frequency, so the reminders can later start
    // again with the same choice.
    EXPECT_EQ(os().preferences().number("app", "notifFrecuency"), 1800.0);
    EXPECT_TRUE(os().notifications().pending().empty());
}

TEST_F(ReminderScreen, MissingPermissionOrCategoryStoresNothing) {
    const services::ReminderSettings before = settings();
    // Compares with the copy taken before the screen opened, and is run after each refusal, so a
    // save that stored part of its values before giving up would be caught.
    const auto unchanged = [&] {
        EXPECT_EQ(settings().notifSchedule, before.notifSchedule);
        EXPECT_EQ(settings().notifCateg, before.notifCateg);
        EXPECT_EQ(settings().notifFrecuency, before.notifFrecuency);
        EXPECT_EQ(settings().notifTime, before.notifTime);
        EXPECT_TRUE(os().notifications().pending().empty());
    };
    os().permissions().setGranted(platform::postNotificationsPermission, false);
    enter();
    tapNamed("save");
    EXPECT_EQ(alertTitle(), "Accesso alle notifiche richiesto");
    EXPECT_EQ(os().alerts().shown()->message,
              "Concedi l'accesso alle notifiche nelle Impostazioni. Successivamente, tocca di nuovo questo pulsante.");
    answer(1);
    unchanged();

    os().permissions().setGranted(platform::postNotificationsPermission, true);
    tapNamed("editCategories");
    tapNamed("category 1");
    tapNamed("closeCategories");
    // Waits out the second in which "SALVA" ignores presses; otherwise the next tap could be
    // swallowed and no alert would appear.
    advance(1100);
    tapNamed("save");
    EXPECT_EQ(alertTitle(), "Non ci sono categorie");
    EXPECT_EQ(os().alerts().shown()->message, "Seleziona una o più categorie.");
    answer(1);
    unchanged();
}

TEST_F(ReminderScreen, WithoutTheNotificationServiceTheSettingsAreStillStored) {
    ctx().app.notificationService = false;
    // Replaces the fixture's scheduler before the screen opens with one whose notification service
    // is null. Saving must then still fill the settings, raise no alert and make no call to the
    // platform's notifications.
    ctx().myModules.scheduler = std::make_unique<services::NotificationScheduler>(services::NotificationScheduler::Dependencies{
        runtime().timers(), nullptr, os().permissions(), os().clock(), ctx().myModules.database,
        ctx().myModules.reminders, ctx().random, {}});
    enter();
    tapNamed("editFrequency");
    tapNamed("frequency 3");
    advance(200);
    tapNamed("save");
    EXPECT_EQ(alertTitle(), "");
    EXPECT_EQ(settings().notifFrecuency, 7200);
    EXPECT_EQ(settings().notifSchedule, "0-0-AM");
    EXPECT_EQ(os().calls().count("notifications", "cancelAll"), 0u);
    EXPECT_EQ(os().calls().count("notifications", "schedule"), 0u);
}

TEST_F(ReminderScreen, SaveIgnoresPressesForASecond) {
    enter();
    tapNamed("save");
    // Blocks again within the deaf second, so that the switch shows whether the next press of
    // "SALVA" acted: a press that counts would unblock.
    tapNamed("switch");
    answer(1);  // blocked again
    tapNamed("save");
    EXPECT_EQ(dump("blocked"), "true");  // the second press fell in the deaf second
    advance(1000);
    tapNamed("save");
    EXPECT_EQ(dump("blocked"), "false");
}

TEST_F(ReminderScreen, EditIconIgnoresTouchesForHalfASecond) {
    enter();
    tapNamed("editFrequency");
    // Closing the popup does not end the icon's half second, which runs from the tap that opened
    // it. The tap that follows therefore does nothing.
    back();
    tapNamed("editFrequency");
    EXPECT_EQ(dump("popup"), "none");
    advance(500);
    tapNamed("editFrequency");
    EXPECT_EQ(dump("popup"), "frequency");
}

TEST_F(ReminderScreen, AVerticalMoveOnAControlScrollsInstead) {
    enter();
    const engine::Point save = centreOf("save");
    // The finger starts on "SALVA" and travels 200 units up. The scroll view has to take the touch
    // over from the button, so the lift must not save; the unset schedule shows that it did not.
    drag(save, {save.x, save.y - 200});
    advance(1000);
    EXPECT_EQ(settings().notifSchedule, std::nullopt);
    EXPECT_EQ(alertTitle(), "");
}

TEST_F(ReminderScreen, BackKeyClosesThePopupFirstThenLeaves) {
    enter();
    EXPECT_TRUE(screen().backKeyEnabled());
    tapNamed("editCategories");
    back();
    EXPECT_EQ(dump("popup"), "none");
    EXPECT_EQ(runtime().scenes().currentName(), app::reminderScene);
    // Lets the chooser finish fading out before the second press, which is then meant for the
    // screen itself.
    advance(250);
    back();
    advance(150);
    EXPECT_EQ(runtime().scenes().currentName(), app::reminderScene);  // it goes after 200 ms
    advance(400);
    EXPECT_EQ(runtime().scenes().currentName(), app::homeScene);
    // The key is switched off on leaving, so a late press cannot act on a screen that is no longer
    // shown.
    EXPECT_FALSE(screen().backKeyEnabled());
}

TEST_F(ReminderScreen, BackKeyWaitsUntilTheScreenHasAppeared) {
    // Enters by hand instead of through enter(), whose 400 ms wait would already have turned the
    // key on.
    runtime().scenes().gotoScene(app::reminderScene, 200);
    runtime().flush();
    advance(250);  // fully appeared, the key not yet on
    back();
    advance(400);
    EXPECT_EQ(runtime().scenes().currentName(), app::reminderScene);
    back();
    advance(600);
    EXPECT_EQ(runtime().scenes().currentName(), app::homeScene);
}

TEST_F(ReminderScreen, BackArrowLeavesAtOnce) {
    enter();
    tapNamed("back");
    // 250 ms are enough here because the arrow has no delay of its own, unlike the back key, which
    // first waits 200 ms.
    advance(250);
    EXPECT_EQ(runtime().scenes().currentName(), app::homeScene);
}

TEST_F(ReminderScreen, AVisitAwayKeepsUnsavedChangesAndTheStoredSettings) {
    enter();
    tapNamed("editFrequency");
    tapNamed("frequency 2");
    advance(200);
    tapNamed("editCategories");
    // Clears everything, then row 2 selects id 0 alone, so the selection to be kept differs from
    // the stored "-1".
    tapNamed("category 1");
    tapNamed("category 2");
    tapNamed("closeCategories");
    advance(250);
    screen().scroll().setContentOffset(-100);

    leaveAndReturn();
    EXPECT_EQ(dump("pendingFrequency"), "3600");
    EXPECT_EQ(dump("selected"), "0");
    EXPECT_EQ(dump("summary"), "Preferite");
    EXPECT_EQ(screen().scroll().contentOffset(), 0);  // each visit starts at the top
    // The stored values still hold their defaults: leaving the screen neither saves the pending
    // changes nor drops them.
    EXPECT_EQ(settings().notifFrecuency, 86400);
    EXPECT_EQ(settings().notifCateg, (std::vector<std::string>{"-1"}));
    EXPECT_FALSE(settings().notifSchedule);
}

TEST_F(ReminderScreen, EachAppearanceAsksForThePermissionOnNewAndroid) {
    os().permissions().setGranted(platform::postNotificationsPermission, false);
    // Counts only the requests, since the permission log may hold other calls such as checks of
    // the current state.
    const auto requests = [&] {
        std::size_t n = 0;
        for (const auto& c : os().calls().of("permissions"))
            if (c.name == "request") ++n;
        return n;
    };
    enter();
    EXPECT_EQ(requests(), 1u);
    leaveAndReturn();
    EXPECT_EQ(requests(), 2u);

    ReminderFixture old(profile("android-old"));  // API level 28: nothing to ask
    old.enter();
    std::size_t oldRequests = 0;
    for (const auto& c : old.os().calls().of("permissions"))
        if (c.name == "request") ++oldRequests;
    EXPECT_EQ(oldRequests, 0u);
}

}  // namespace
}  // namespace velmora::testing
