/*
 * Tops up the pending reminders, one per timer tick, until the horizon or the platform's pending
 * limit is reached. manageNotification checks that a run may start, corrects `notifTime`, fixes
 * the run's grid in m_refTime, m_horizon and m_tiempo, adds the first reminder itself and starts
 * the timer for the rest. Each tick draws a quote from the shared database, and `notifTime` and
 * m_tiempo move on only after the service has accepted it. m_timer doubles as the run's state, so
 * ending a run means clearing it.
 */
#include "services/notification_scheduler.h"

#include "services/app_wide.h"
#include "services/catalogue.h"
#include "services/scene_names.h"

#include <fmt/format.h>

#include <algorithm>

namespace services {

namespace {
// A slot 60 s old is still handed over, with delay 0; at 61 s it is skipped.
constexpr std::int64_t lateSlotToleranceSeconds = 60;
}

NotificationScheduler::NotificationScheduler(Dependencies deps) : m_deps(std::move(deps)) {}

// The timer's callback captures `this`, so the timer must not outlive the scheduler.
NotificationScheduler::~NotificationScheduler() {
    if (m_timer) m_deps.timers.cancel(m_timer);
}

void NotificationScheduler::say(const std::string& line) const {
    if (m_deps.console) m_deps.console(line);
}

// A handle alone does not prove a run: one whose timer the engine no longer knows counts as Idle.
NotificationScheduler::State NotificationScheduler::state() const {
    if (!m_timer || !m_deps.timers.exists(m_timer)) return State::Idle;
    return m_deps.timers.isPaused(m_timer) ? State::Paused : State::Running;
}

void NotificationScheduler::manageNotification(std::optional<std::int64_t> firstDelay,
                                               std::optional<std::int64_t> refTime) {
    auto& s = m_deps.settings;
    const std::int64_t R = refTime.value_or(m_deps.clock.now());
    auto horizon = horizonFor(s.notifFrecuency);
    if (!horizon) {
        say(fmt::format("manageNotification: frequency {} is none of the nine; using {}", s.notifFrecuency,
                        defaultFrequency));
        // Written back to the settings because initialTiempo and the step of each tick read the
        // frequency there; it has to match the horizon taken here.
        s.notifFrecuency = defaultFrequency;
        horizon = horizonFor(defaultFrequency);
    }
    // A paused run is not Idle either, so a suspended app does not get a second run beside the
    // first.
    if (state() != State::Idle || s.notifStatus == 0) return;
    if (const auto api = m_deps.permissions.androidApiLevel();
        api && *api >= notificationPermissionApiLevel && !m_deps.permissions.isGranted(platform::postNotificationsPermission))
        return;

    if (!m_deps.notifications) return;
    if (s.notifTime < 0 || s.notifTime > latestNotifTime) {
        say(fmt::format("manageNotification: notifTime {} is no time; starting afresh", s.notifTime));
        s.notifTime = 0;
    }
    // Must come before the two calls below, since both start from `notifTime`.
    reconcileWithPending();

    const std::int64_t tiempo = initialTiempo(firstDelay, s.notifTime, R, s.notifFrecuency);
    if (!runMayStart(s.notifTime, R, *horizon)) return;

    // The ticks read the grid from these members. The id list is dropped because the chosen
    // categories may differ from the last run's, which the database's change count would not show.
    m_refTime = R;
    m_horizon = *horizon;
    m_tiempo = tiempo;
    m_candidates.reset();
    // The first reminder goes in now rather than a tick later, so even a short visit to the app
    // can add one.
    addNextNotification();
    if (state() == State::Idle && !m_timer) {
        m_timer = m_deps.timers.performWithDelay(
            notificationTickMs, [this](const engine::TimerEvent&) { addNextNotification(); }, engine::Timers::kForever,
            m_alive);
    }
}

// Each notification is in the platform's store the moment it is scheduled, but `notifTime`
// reaches the preference store only at the next suspend or exit. A run killed part-way leaves
// `notifTime` behind the pending list (the next run would schedule the same slots again); an
// emptied notification store leaves it ahead (no top-up for weeks). The pending list is what
// will really fire, so `notifTime` follows it.
void NotificationScheduler::reconcileWithPending() {
    auto& s = m_deps.settings;
    std::optional<std::int64_t> last;
    // The first entry seeds the maximum, so an empty list leaves `last` empty rather than 0.
    for (const auto& n : m_deps.notifications->pending()) last = std::max(last.value_or(n.fireTime), n.fireTime);
    const std::int64_t now = m_deps.clock.now();
    // With `notifTime` 4000 and a last pending reminder at 7000, `notifTime` becomes 7000.
    if (last && *last > s.notifTime) {
        say(fmt::format("notifications: notifTime {} is behind the last pending notification; now {}", s.notifTime,
                        *last));
        s.notifTime = *last;
    } else if (s.notifTime > now && last.value_or(0) < s.notifTime) {
        // Only a future `notifTime` is pulled back: a past one with nothing pending is normal once
        // its reminder has fired. With now 5000, `notifTime` 9000 and the last pending at 7000 it
        // becomes 7000, and with an empty list 0.
        say(fmt::format("notifications: notifTime {} is past the last pending notification; now {}", s.notifTime,
                        last.value_or(0)));
        s.notifTime = last.value_or(0);
    }
}

// No limit means there is room. With a limit of 64, 63 pending allow one more and 64 do not.
bool NotificationScheduler::underPendingLimit() {
    const auto limit = m_deps.notifications->pendingLimit();
    return !limit || m_deps.notifications->pending().size() < *limit;
}

void NotificationScheduler::endRun(const std::string& why) {
    if (m_timer) m_deps.timers.cancel(m_timer);
    // Clearing the handle makes state() Idle, which lets a later manageNotification start a new
    // run.
    m_timer = {};
    say("notifications: run over, " + why);
}

void NotificationScheduler::addNextNotification() {
    auto& s = m_deps.settings;
    // Each tick gets its own allowance of retries.
    m_attempts = 0;
    if (!m_deps.notifications) return;
    if (!tickMayAdd(s.notifTime, m_refTime, m_horizon)) {
        endRun("the last one lies beyond the horizon");
        return;
    }
    if (!underPendingLimit()) {
        endRun("the platform keeps no more pending notifications");
        return;
    }
    // One reading of the clock serves both the skipping and the delay. With R 1000, m_tiempo 100,
    // frequency 100 and now 1300, slots 1100 and 1200 lie before 1240 and are passed over; 1300 is
    // used. The loop needs a positive frequency to end.
    const std::int64_t now = m_deps.clock.now();
    while (m_refTime + m_tiempo < now - lateSlotToleranceSeconds) m_tiempo += s.notifFrecuency;

    auto payload = pickNotificationQuote();
    if (!payload) return;
    const std::int64_t fireTime = m_refTime + m_tiempo;
    // A slot late but within the tolerance gives a negative delay, raised to 0 so that it fires at
    // once.
    if (!m_deps.notifications->schedule(std::max<std::int64_t>(0, fireTime - now), payload->alert,
                                        std::move(payload->data))) {
        say("notifications: the service refused the notification; the next tick tries again");
        return;
    }
    // Reached only after acceptance; a failed pick or a refusal leaves both values alone, so the
    // next tick tries the same slot.
    s.notifTime = fireTime;
    m_tiempo += s.notifFrecuency;
}

// Draws again while attempts come back empty but retryable, at most pickRetryLimit times after the
// first. The count is reset by addNextNotification, not here.
std::optional<NotificationPayload> NotificationScheduler::pickNotificationQuote() {
    while (true) {
        const PickAttempt attempt = pickAttempt();
        if (attempt.payload || !attempt.retry || m_attempts >= pickRetryLimit) return attempt.payload;
        ++m_attempts;
    }
}

NotificationScheduler::PickAttempt NotificationScheduler::pickAttempt() {
    m_deps.db.openDB();
    if (!m_deps.db.isOpen()) return {};
    // Drawn even when drawStatement goes by the id list and ignores it.
    const int r = std::uniform_int_distribution<int>(1, cantQuotes)(m_deps.random);
    bool failed = false;
    const auto sql = drawStatement(r, failed);
    // An empty result has `retry` false, so a failing database ends the pick instead of looping.
    if (failed) return {};
    PickAttempt attempt;
    if (!sql) {  // the categories hold no quote: found nothing, as an empty draw would
        say("pickNotificationQuote: nothing found in the reminder categories");
        attempt.retry = true;
        return attempt;
    }
    // Tells a draw that matched no row from a row whose phrase or id is null.
    bool gotRow = false;
    const int status = m_deps.db.exec(*sql, [&](const Row& row) {
        gotRow = true;
        const auto phrase = row.text("phrase");
        const auto id = row.text("id");
        if (phrase && id) {
            attempt.payload = NotificationPayload{
                *phrase,
                platform::Record{{"myType", myTypeAllQuotes}, {"id", *id}, {"category", "Velmora"}, {"prev", homeScene}}};
        }
        return false;
    });
    if (status != 0) {
        say(fmt::format("pickNotificationQuote: statement failed ({})", status));
        return {};
    }
    if (attempt.payload) {
        say(fmt::format("pickNotificationQuote: {} {}", attempt.payload->data.at("id").text().value_or(""),
                        attempt.payload->alert));
        return attempt;
    }
    say(fmt::format("pickNotificationQuote: nothing found for {}", *sql));
    // Only a statement that ran and found no row is worth drawing again.
    attempt.retry = !gotRow;
    return attempt;
}

// Returns nothing in two cases that `failed` separates: true for an error, false when the
// categories match no quote.
std::optional<std::string> NotificationScheduler::drawStatement(int randomId, bool& failed) {
    const auto categories = m_deps.settings.notifCateg.value_or(std::vector<std::string>{"-1"});
    const auto idsSql = matchingIdsStatement(categories);
    if (!idsSql) {
        const auto sql = pickStatement(categories, randomId);
        if (!sql) {
            say("pickNotificationQuote: no usable reminder category");
            failed = true;
        }
        return sql;
    }
    if (m_candidates && m_candidatesChangeCount != m_deps.db.changeCount()) m_candidates.reset();
    if (!m_candidates) {
        std::vector<std::int64_t> ids;
        const int status = m_deps.db.exec(*idsSql, [&](const Row& row) {
            if (const auto id = row.integer("id")) ids.push_back(*id);
            return true;
        });
        if (status != 0) {
            say(fmt::format("pickNotificationQuote: statement failed ({})", status));
            failed = true;
            return std::nullopt;
        }
        // Stored only after a complete read, so a failed one is not mistaken for an empty
        // category.
        m_candidates = std::move(ids);
        m_candidatesChangeCount = m_deps.db.changeCount();
    }
    // Without this check, size() - 1 would wrap round for an empty list. Five ids give indexes 0
    // to 4.
    if (m_candidates->empty()) return std::nullopt;
    const auto index = std::uniform_int_distribution<std::size_t>(0, m_candidates->size() - 1)(m_deps.random);
    return quoteByIdStatement((*m_candidates)[index]);
}

void NotificationScheduler::pauseTimer() {
    if (m_timer) m_deps.timers.pause(m_timer);
}
void NotificationScheduler::resumeTimer() {
    if (m_timer) m_deps.timers.resume(m_timer);
}
void NotificationScheduler::cancelTimer() {
    if (m_timer) m_deps.timers.cancel(m_timer);
    m_timer = {};
}

// Guards may nest: the inner one finds the timer already paused, leaves m_paused false and does
// not resume it too early.
NotificationScheduler::StatementPause::StatementPause(NotificationScheduler& scheduler) : m_scheduler(scheduler) {
    if (m_scheduler.state() == State::Running) {
        m_scheduler.pauseTimer();
        m_paused = true;
    }
}
NotificationScheduler::StatementPause::~StatementPause() {
    if (m_paused) m_scheduler.resumeTimer();
}

std::string NotificationScheduler::describe() const {
    // The order must match the State enum, whose value is the index.
    const char* names[] = {"idle", "running", "paused"};
    return fmt::format("state={} R={} H={} tiempo={} notifTime={}", names[static_cast<int>(state())], m_refTime,
                       m_horizon, m_tiempo, m_deps.settings.notifTime);
}

}  // namespace services
