/*
 * Checks how a run of the scheduler fills the platform's queue: one quote per tick, each a step
 * later than the last, until the horizon or the pending limit is reached. The fixture owns the
 * fake platform, quote database, timers and settings, and hands them to a scheduler built on first
 * use. A test calls manageNotification(), which runs the first tick at once, then moves time with
 * tick() or runToEnd() and reads back the entries, the state and notifTime. Dropping the scheduler
 * and setting the clock stands for a later launch.
 */
#include "services/notification_scheduler.h"

#include "platform/fake/fake_platform.h"

#include <gtest/gtest.h>

#include <set>

#include <algorithm>
#include <limits>

using namespace services;
using platform::fake::FakePlatform;

namespace {

constexpr std::int64_t day = 86400;
constexpr std::int64_t hour = 3600;

// A scheduler over the shipped quote database, the fake platform and the engine's timers,
// driven on virtual time: each tick moves the frame clock by 3,000 ms and the wall clock by 3 s.
class SchedulerTest : public testing::Test {
protected:
    SchedulerTest() : os(platform::deviceProfiles().front(), VELMORA_TEST_RESOURCE_DIR) {}

    void SetUp() override {
        db.install();
        ASSERT_TRUE(db.isOpen());
        os.permissions().setGranted(platform::postNotificationsPermission, true);
        R = os.clock().now();
    }

    // Builds the scheduler on the first call and returns the same one until relaunchAt() drops it.
    // The service is chosen at that moment, so a change of withService takes effect only after
    // relaunchAt().
    NotificationScheduler& scheduler() {
        if (!m_scheduler) {
            m_scheduler = std::make_unique<NotificationScheduler>(NotificationScheduler::Dependencies{
                timers, withService ? &os.notifications() : nullptr, os.permissions(), os.clock(), db, settings, random,
                [this](std::string_view line) { console.emplace_back(line); }});
        }
        return *m_scheduler;
    }

    // The timers run before the wall clock moves, so whatever a tick schedules is reckoned from
    // the time before the 3 s step. The 3,000 ms are 180 frames of about 16.7 ms.
    void tick() {
        for (int i = 0; i < 180; ++i) {
            clock.stepFrame();
            timers.update();
        }
        os.clock().advanceSeconds(3);
    }
    // Returns the number of ticks the run still needed. The cap keeps a run that finds nothing to
    // schedule from looping for good, so it must exceed the size of the expected batch.
    int runToEnd(int maxTicks = 1000) {
        int ticks = 0;
        while (scheduler().state() != NotificationScheduler::State::Idle && ticks < maxTicks) {
            tick();
            ++ticks;
        }
        return ticks;
    }
    // Fire times of everything scheduled so far, relative to `from`.
    std::vector<std::int64_t> fireOffsets(std::int64_t from) {
        std::vector<std::int64_t> out;
        for (const auto& n : os.notifications().scheduled()) out.push_back(n.fireTime - from);
        return out;
    }
    static std::vector<std::int64_t> days(int first, int last) {
        std::vector<std::int64_t> out;
        for (int d = first; d <= last; ++d) out.push_back(d * day);
        return out;
    }
    // A later launch: the process is new, the pending notifications and the saved settings stay.
    void relaunchAt(std::int64_t when) {
        m_scheduler.reset();
        os.clock().setNow(when);
    }

    FakePlatform os;
    QuoteDatabase db{os.files(), {}};
    engine::Clock clock;
    engine::Timers timers{clock};
    ReminderSettings settings;
    std::mt19937 random{7};
    std::vector<std::string> console;
    bool withService = true;
    std::int64_t R = 0;

private:
    // Declared last so that it is destroyed first, while the timers, settings and database it was
    // given still exist.
    std::unique_ptr<NotificationScheduler> m_scheduler;
};

// With no earlier reminder to continue from, the first slot is a day after the launch.
// manageNotification() places day 1 itself, so runToEnd() counts 30 ticks that add a day and one
// that finds the horizon full: 31.
TEST_F(SchedulerTest, FirstRunSchedulesOneADayUpToTheHorizonThenEnds) {
    scheduler().manageNotification();
    EXPECT_EQ(os.notifications().scheduled().size(), 1u) << "one tick runs at once";
    EXPECT_EQ(settings.notifTime, R + day);
    const int ticks = runToEnd();
    EXPECT_EQ(ticks, 31) << "ticks 2…31 add days 2…31, tick 32 ends the run";
    EXPECT_EQ(fireOffsets(R), days(1, 31)) << "fire times stay on R's grid though ticks come 3 s apart";
    EXPECT_EQ(settings.notifTime, R + 31 * day);

    const auto& first = os.notifications().scheduled().front();
    EXPECT_FALSE(first.alert.empty());
    EXPECT_EQ(first.data.at("myType"), platform::Value(3));
    EXPECT_EQ(first.data.at("category"), platform::Value("Velmora"));
    EXPECT_EQ(first.data.at("prev"), platform::Value("scene1"));
    const auto id = first.data.at("id").text();
    ASSERT_TRUE(id);
    EXPECT_EQ(db.quoteById(std::stoll(*id))->phrase, first.alert) << "the alert is the phrase of the quote id";
}

TEST_F(SchedulerTest, LaterLaunchesTopUpOnlyOnceHalfTheHorizonIsLeft) {
    scheduler().manageNotification();
    runToEnd();

    // The last slot is day 31, so at day 5 there are 26 days left, more than half the horizon, and
    // no run starts.
    relaunchAt(R + 5 * day);
    scheduler().manageNotification();
    EXPECT_EQ(scheduler().state(), NotificationScheduler::State::Idle);
    EXPECT_EQ(os.notifications().scheduled().size(), 31u);

    const std::int64_t R2 = R + 20 * day + 100;
    relaunchAt(R2);
    scheduler().manageNotification();
    // tiempo() already holds the delay of the slot to come: day 32 was placed 12 days less 100 s
    // ahead, and day 33 is one day more.
    EXPECT_EQ(scheduler().tiempo(), (11 * day - 100) + 2 * day) << "after the first tick";
    runToEnd();
    EXPECT_EQ(fireOffsets(R), days(1, 51));
    EXPECT_GT(settings.notifTime - R2, 30 * day);
}

TEST_F(SchedulerTest, LaunchLongAfterEveryNotificationFiredKeepsTheTimeOfDay) {
    scheduler().manageNotification();
    runToEnd();
    const std::size_t before = os.notifications().scheduled().size();
    // The last reminder fired nine days before this launch. The run skips the missed slots to the
    // next grid point, day 41, 19 hours ahead; counting a day from the launch would shift the
    // reminder by 5 hours.
    relaunchAt(R + 40 * day + 5 * hour);
    scheduler().manageNotification();
    runToEnd();
    auto offsets = fireOffsets(R);
    offsets.erase(offsets.begin(), offsets.begin() + static_cast<long>(before));
    EXPECT_EQ(offsets, days(41, 71));
}

TEST_F(SchedulerTest, ExactMultipleOfTheFrequencyFiresAtOnce) {
    // Three days back is a whole number of steps, so the next grid point is now itself. It is used
    // with a delay of 0 rather than passed over for the next day.
    settings.notifTime = R - 3 * day;
    scheduler().manageNotification();
    ASSERT_FALSE(os.notifications().scheduled().empty());
    EXPECT_EQ(os.notifications().scheduled().front().fireTime, R);
}

TEST_F(SchedulerTest, SavedTimeOfDayWithTwelveHours) {
    // 21:10:20 in UTC, the fake clock's zone; 08:00 AM gives a first delay of 39,000 s.
    const std::int64_t saved = R + 21 * hour + 10 * 60 + 20;
    os.clock().setNow(saved);
    settings.notifFrecuency = 43200;
    // 39,000 s is 10 h 50 min, the span from 21:10 to 08:00; the 20 s stay in, so the first slot
    // is 08:00:20. The given delay applies to the first slot, and the others follow at the
    // frequency: 39000 + 30 × 43200 = 1335000.
    scheduler().manageNotification(39000, saved);
    runToEnd();
    const auto offsets = fireOffsets(saved);
    ASSERT_EQ(offsets.size(), 31u);
    EXPECT_EQ(offsets.front(), 39000);
    EXPECT_EQ(offsets.back(), 1335000);
    for (std::size_t i = 1; i < offsets.size(); ++i) EXPECT_EQ(offsets[i] - offsets[i - 1], 43200);
}

TEST_F(SchedulerTest, EachFrequencyAddsItsFullBatch) {
    // Each batch spans whole days plus one slot. For example, 192 × 1800 s, 96 × 3600 s and 32 ×
    // 10800 s are 4 days, 24 × 18000 s is 5 days, 32 × 21600 s is 8 days and 30 × 43200 s is 15.
    const std::pair<std::int64_t, std::size_t> cases[] = {{1800, 193}, {3600, 97},  {7200, 49},
                                                          {10800, 33}, {14400, 31}, {18000, 25},
                                                          {21600, 33}, {43200, 31}, {86400, 31}};
    for (const auto& [frequency, batch] : cases) {
        SCOPED_TRACE(frequency);
        os.notifications().cancelAll();
        relaunchAt(R);
        // Clears the notifTime left by the row before; otherwise this run would continue that
        // row's grid instead of starting its own.
        settings = {};
        settings.notifFrecuency = frequency;
        const std::size_t before = os.notifications().scheduled().size();
        scheduler().manageNotification();
        runToEnd(400);
        EXPECT_EQ(os.notifications().scheduled().size() - before, batch);
    }
}

TEST_F(SchedulerTest, NothingStartsWhenBlockedWithoutPermissionOrWithoutService) {
    settings.notifStatus = 0;
    scheduler().manageNotification();
    EXPECT_EQ(scheduler().state(), NotificationScheduler::State::Idle);

    settings.notifStatus = 1;
    os.permissions().setApiLevel(33);
    os.permissions().setGranted(platform::postNotificationsPermission, false);
    scheduler().manageNotification();
    EXPECT_EQ(scheduler().state(), NotificationScheduler::State::Idle);
    os.permissions().setGranted(platform::postNotificationsPermission, true);
    scheduler().manageNotification();
    EXPECT_EQ(scheduler().state(), NotificationScheduler::State::Running);
    scheduler().cancelTimer();
    os.notifications().cancelAll();

    withService = false;
    relaunchAt(R);
    // The short run above moved notifTime. Setting it back leaves the missing service as the one
    // reason not to start.
    settings.notifTime = 0;
    scheduler().manageNotification();
    EXPECT_EQ(scheduler().state(), NotificationScheduler::State::Idle);
    EXPECT_TRUE(os.notifications().pending().empty());
}

// A tick that finds no quote adds nothing and leaves notifTime alone, as that moves only with a
// scheduled reminder. The run must not take this for its end: the mark set on id 12 is found by
// its next tick.
TEST_F(SchedulerTest, FavouritesOnlyWithNoneMarkedKeepsTicking) {
    settings.notifCateg = std::vector<std::string>{"0"};
    scheduler().manageNotification();
    for (int i = 0; i < 50; ++i) tick();
    EXPECT_EQ(scheduler().state(), NotificationScheduler::State::Running);
    EXPECT_TRUE(os.notifications().scheduled().empty());
    EXPECT_EQ(settings.notifTime, 0);

    ASSERT_EQ(db.exec("update tabla set favourites=2 where id=12"), 0);
    tick();
    ASSERT_EQ(os.notifications().scheduled().size(), 1u);
    EXPECT_EQ(os.notifications().scheduled().front().data.at("id"), platform::Value("12"));
}

// The categories' ids are read once a run; each pick is one of them at random, and a change to
// the database (a favourite removed) is seen by the next pick.
TEST_F(SchedulerTest, CategoryPicksDrawAmongTheMatchingRowsAndSeeChanges) {
    ASSERT_EQ(db.exec("update tabla set favourites=2 where id in (5, 6, 7)"), 0);
    settings.notifCateg = std::vector<std::string>{"0"};
    scheduler().manageNotification();
    for (int i = 0; i < 29; ++i) tick();
    std::set<std::string> seen;
    for (const auto& n : os.notifications().scheduled()) seen.insert(*n.data.at("id").text());
    EXPECT_EQ(seen, (std::set<std::string>{"5", "6", "7"}));

    // 1 + 29 slots are filled and a daily run holds 31, so the ticks below finish the run.
    // ASSERT_GT proves that a pick was made after the change; without it the loop could pass with
    // nothing to check.
    const std::size_t before = os.notifications().scheduled().size();
    ASSERT_EQ(db.exec("update tabla set favourites=0 where id=6"), 0);
    for (int i = 0; i < 30; ++i) tick();
    const auto& all = os.notifications().scheduled();
    ASSERT_GT(all.size(), before);
    for (std::size_t k = before; k < all.size(); ++k) EXPECT_NE(*all[k].data.at("id").text(), "6") << k;
}

TEST_F(SchedulerTest, ATickThatFindsNoRowDrawsAgainUpToTheRetryLimit) {
    settings.notifCateg = std::vector<std::string>{"0"};
    scheduler().manageNotification();
    // manageNotification() has already run a tick of its own. Its lines are dropped so that the
    // count covers a single tick.
    console.clear();
    tick();
    const auto misses = std::count_if(console.begin(), console.end(), [](const std::string& line) {
        return line.rfind("pickNotificationQuote: nothing found", 0) == 0;
    });
    EXPECT_EQ(misses, 1 + services::pickRetryLimit) << "the first statement and its retries, no more";
}

TEST_F(SchedulerTest, FailingStatementSchedulesNothingAndTheNextTickRetries) {
    // Replaces the installed copy with a file SQLite cannot read. Both the immediate tick and the
    // next one fail, and neither may end the run or add a reminder without a quote; once install()
    // has restored the copy, the same run goes on.
    db.close();
    ASSERT_TRUE(os.files().write("phrases.db", platform::Directory::ApplicationSupport, "not a database"));
    scheduler().manageNotification();
    tick();
    EXPECT_TRUE(os.notifications().scheduled().empty());
    EXPECT_EQ(scheduler().state(), NotificationScheduler::State::Running);
    db.close();
    db.install();
    tick();
    EXPECT_EQ(os.notifications().scheduled().size(), 1u);
}

// A full batch at 1800 s is 193, so the limit of 64 ends the run first, at slot 64, 32 hours after
// R. A day later 86400 / 1800 = 48 slots have fired and 16 are pending, so 48 more fit and the
// last is slot 112.
TEST_F(SchedulerTest, IosRunStopsAtThePendingLimitAndTheNextLaunchTopsUp) {
    os.notifications().setPendingLimit(platform::iosPendingLimit);
    settings.notifFrecuency = 1800;
    scheduler().manageNotification();
    runToEnd();
    EXPECT_EQ(os.notifications().pending().size(), 64u);
    EXPECT_TRUE(os.notifications().dropped().empty()) << "nothing scheduled that the platform would throw away";
    EXPECT_EQ(settings.notifTime, R + 64 * 1800) << "notifTime names the last notification really kept";

    relaunchAt(R + day);  // 48 of them have fired
    scheduler().manageNotification();
    runToEnd();
    EXPECT_EQ(os.notifications().pending().size(), 64u);
    EXPECT_EQ(settings.notifTime, R + (64 + 48) * 1800);
}

TEST_F(SchedulerTest, PausedRunAddsNothingUntilResumed) {
    scheduler().manageNotification();
    scheduler().pauseTimer();
    EXPECT_EQ(scheduler().state(), NotificationScheduler::State::Paused);
    for (int i = 0; i < 10; ++i) tick();
    EXPECT_EQ(os.notifications().scheduled().size(), 1u);
    {
        // When the hold is destroyed it restores the state it found. Inside an earlier
        // pauseTimer() that is Paused, while in the second block below it is Running.
        auto hold = scheduler().pauseForStatement();  // the app is suspended: stays paused after
    }
    EXPECT_EQ(scheduler().state(), NotificationScheduler::State::Paused);
    scheduler().resumeTimer();
    {
        auto hold = scheduler().pauseForStatement();
        EXPECT_EQ(scheduler().state(), NotificationScheduler::State::Paused);
        tick();
        EXPECT_EQ(os.notifications().scheduled().size(), 1u);
    }
    EXPECT_EQ(scheduler().state(), NotificationScheduler::State::Running);
    tick();
    EXPECT_EQ(os.notifications().scheduled().size(), 2u);
    // A second call while a run exists changes nothing.
    scheduler().manageNotification(5);
    // Starting a run places a reminder at once, so an unchanged count shows that no second run
    // began.
    EXPECT_EQ(os.notifications().scheduled().size(), 2u);
    scheduler().cancelTimer();
    EXPECT_EQ(scheduler().state(), NotificationScheduler::State::Idle);
}

TEST_F(SchedulerTest, UnknownStoredFrequencyIsTreatedAsADay) {
    settings.notifFrecuency = 1234;
    scheduler().manageNotification();
    EXPECT_EQ(settings.notifFrecuency, 86400);
    EXPECT_EQ(settings.notifTime, R + day);
    EXPECT_FALSE(console.empty());
}

// `notifTime` reaches the preference store only at a suspend or exit; the notifications reach
// theirs at once. A run killed part-way comes back with the old `notifTime`.
TEST_F(SchedulerTest, RunKilledPartWayIsNotScheduledTwice) {
    settings.notifFrecuency = 1800;
    scheduler().manageNotification();
    for (int i = 0; i < 40; ++i) tick();
    const std::size_t before = os.notifications().pending().size();
    ASSERT_GT(before, 30u);

    settings.notifTime = 0;  // what the store still holds: the run was killed before any save
    // This launch is 125 s after R. Going by notifTime alone, the run would start a new grid 125 s
    // beside the old one and double the reminders, so it has to continue from the pending list.
    relaunchAt(os.clock().now() + 5);
    scheduler().manageNotification();
    runToEnd();
    std::vector<std::int64_t> fires;
    for (const auto& n : os.notifications().pending()) fires.push_back(n.fireTime);
    // Entries out of time order fail here too, because their difference is negative.
    for (std::size_t i = 1; i < fires.size(); ++i)
        EXPECT_GE(fires[i] - fires[i - 1], 1800) << "slots " << i - 1 << " and " << i << " fire too close";
    EXPECT_EQ(fires.front(), R + 1800) << "the grid of the first run goes on";
}

// An emptied or set-aside notification store: nothing is pending any more, but `notifTime`
// still claims weeks of reminders.
TEST_F(SchedulerTest, NotifTimeFollowsAnEmptiedNotificationStore) {
    scheduler().manageNotification();
    runToEnd();
    ASSERT_EQ(os.notifications().pending().size(), 31u);

    const std::vector<std::pair<const char*, std::size_t>> cases = {{"emptied", 0}, {"ten left", 10}};
    for (const auto& [what, keep] : cases) {
        SCOPED_TRACE(what);
        auto pending = os.notifications().pending();
        for (std::size_t i = keep; i < pending.size(); ++i) os.notifications().cancel(pending[i].id);
        // In the first case notifTime still reaches about 30 days ahead, which by itself would
        // keep a run from starting. What is really pending, nothing or ten entries, has to decide.
        relaunchAt(os.clock().now() + day);
        scheduler().manageNotification();
        EXPECT_EQ(scheduler().state(), NotificationScheduler::State::Running) << "less than half the horizon left";
        runToEnd();
        EXPECT_GE(os.notifications().pending().size(), 30u);
        EXPECT_EQ(settings.notifTime, os.notifications().pending().back().fireTime);
    }
}

TEST_F(SchedulerTest, NotifTimeThatIsNoTimeStartsAfresh) {
    // The extremes leave no room for arithmetic: taking the clock from the minimum or adding a day
    // to the maximum overflows. Such a value is reported and the run starts as if none were saved.
    // The queue is emptied first so that no pending slot supplies the time instead.
    for (const std::int64_t bad : {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1},
                                   std::numeric_limits<std::int64_t>::max()}) {
        SCOPED_TRACE(bad);
        os.notifications().cancelAll();
        relaunchAt(R);
        settings.notifTime = bad;
        console.clear();
        scheduler().manageNotification();
        EXPECT_EQ(settings.notifTime, R + day);
        EXPECT_FALSE(console.empty());
        scheduler().cancelTimer();
    }
}

}  // namespace
