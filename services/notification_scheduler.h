#pragma once
// Keeps a rolling batch of reminder notifications scheduled up to the horizon of the chosen
// frequency, adding one per tick of a repeating 3,000 ms timer while the app is open.
//
// Fire times. The service takes a delay, but every notification of a run belongs on the grid
// R + `tiempo` that `notifTime` records. Ticks come 3 s apart and the app may be suspended during
// a run, so each tick hands over the delay from the wall clock's present to R + `tiempo`: the
// notification fires exactly on its slot. A slot that has already passed by more than a minute
// (the app slept through it) is skipped, keeping the grid, rather than firing late in a burst.
//
// Pending limit. A platform that keeps only the N soonest pending notifications (iOS: 64) would
// drop the rest silently while `notifTime` claimed them. A run therefore stops adding once N are
// pending; `notifTime` stays the last one really scheduled and the next launch tops up again.

#include "engine/timers.h"
#include "platform/console.h"
#include "platform/notifications.h"
#include "platform/permissions.h"
#include "platform/value.h"
#include "platform/wall_clock.h"
#include "services/quote_database.h"
#include "services/reminder_settings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include <random>
#include <string>

namespace services {

struct NotificationPayload {
    std::string alert;    // the phrase, without its author
    platform::Record data;  // myType 3, id (decimal text), category "Velmora", prev "scene1"
};

inline constexpr double notificationTickMs = 3000;


class NotificationScheduler {
public:
    enum class State { Idle, Running, Paused };

    struct Dependencies {
        engine::Timers& timers;
        platform::Notifications* notifications;  // absent in builds without the service
        platform::Permissions& permissions;
        platform::WallClock& clock;
        QuoteDatabase& db;
        ReminderSettings& settings;
        std::mt19937& random;
        platform::Console console;
    };

    explicit NotificationScheduler(Dependencies deps);
    ~NotificationScheduler();
    NotificationScheduler(const NotificationScheduler&) = delete;
    NotificationScheduler& operator=(const NotificationScheduler&) = delete;

    // May start a top-up run; returns at once. `refTime` defaults to the wall clock's present.
    void manageNotification(std::optional<std::int64_t> firstDelay = std::nullopt,
                            std::optional<std::int64_t> refTime = std::nullopt);
    // One tick of the run.
    void addNextNotification();
    std::optional<NotificationPayload> pickNotificationQuote();

    // The run's timer, as the entry module and the screens handle it.
    void pauseTimer();
    void resumeTimer();
    void cancelTimer();

    // Holds the run's timer while another screen runs its statements, and lets it go on after,
    // unless it was already held (the app suspended) when the guard was made.
    class StatementPause {
    public:
        explicit StatementPause(NotificationScheduler& scheduler);
        ~StatementPause();
        StatementPause(const StatementPause&) = delete;
        StatementPause& operator=(const StatementPause&) = delete;

    private:
        NotificationScheduler& m_scheduler;
        bool m_paused = false;
    };
    StatementPause pauseForStatement() { return StatementPause(*this); }

    State state() const;
    engine::TimerHandle myNotificationTimer() const { return m_timer; }
    std::int64_t referenceTime() const { return m_refTime; }
    std::int64_t horizon() const { return m_horizon; }
    std::int64_t tiempo() const { return m_tiempo; }
    std::string describe() const;  // the "dump scheduler" text

private:
    // One draw and its statement: a payload, or nothing and whether another draw may find one.
    struct PickAttempt {
        std::optional<NotificationPayload> payload;
        bool retry = false;
    };
    PickAttempt pickAttempt();
    // The statement of this draw: a random quote of the collection, or a random one of the
    // categories' ids (read once per run); nothing when there is none to draw.
    std::optional<std::string> drawStatement(int randomId, bool& failed);
    bool underPendingLimit();
    void reconcileWithPending();
    void endRun(const std::string& why);
    void say(const std::string& line) const;

    Dependencies m_deps;
    engine::TimerHandle m_timer;
    std::int64_t m_refTime = 0;
    std::int64_t m_horizon = 0;
    std::int64_t m_tiempo = 0;
    int m_attempts = 0;
    // The ids matching the reminder categories, read at the first pick of a run and again once
    // the database has changed (a favourite marked or removed meanwhile).
    std::optional<std::vector<std::int64_t>> m_candidates;
    std::int64_t m_candidatesChangeCount = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace services
