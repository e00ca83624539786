/*
 * Keeps the notifications in an SQLite file and mirrors them in `m_list`, which is filled once at
 * construction and answers the queries without touching the file. Each change goes to the database
 * first and to the list only after it succeeded, so a failed write leaves the entry where it was,
 * unless `m_store.recover` returns true, upon which the list is emptied. Opening a notification
 * removes it through `take`, and its content then goes to the handler, to `m_held` until a handler
 * is set, or to `m_launch`.
 */
#include "platform/desktop/desktop_notifications.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <utility>

#include <fmt/format.h>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace platform::desktop {
namespace {

// Deletes below name only `notification`; its data rows go by the cascade, which SQLite carries
// out only while foreign key enforcement is on. `AUTOINCREMENT` keeps the id of a deleted row from
// being given out again, so a stale id cannot hit a newer notification. `value` has no declared
// type, so numbers and texts keep their kind and `load` can tell them apart. The `LIMIT 0` query
// returns no rows but cannot be prepared if a table or column is missing.
constexpr StoreSchema notificationSchema{
    "CREATE TABLE IF NOT EXISTS notification ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, fire_time INTEGER NOT NULL, alert TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS notification_data ("
    " notification_id INTEGER NOT NULL REFERENCES notification (id) ON DELETE CASCADE,"
    " key TEXT NOT NULL, value, PRIMARY KEY (notification_id, key)) WITHOUT ROWID",
    "SELECT n.id, n.fire_time, n.alert, d.key, d.value FROM notification n"
    " LEFT JOIN notification_data d ON d.notification_id = n.id LIMIT 0",
    // A reminder run writes one notification every tick for minutes on end; a power cut losing
    // the last few is made good by the next run, which counts what is really pending.
    Durability::Handed};

}  // namespace

// The number must fill the whole text: "12" gives 12, while "12a", "-1", "0", an empty text and a
// number too large for `size_t` give `nullopt`.
std::optional<std::size_t> parseNotificationNumber(std::string_view text) {
    if (text == "next") return 1;
    std::size_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || number == 0) return std::nullopt;
    return number;
}

DesktopNotifications::DesktopNotifications(std::filesystem::path file, const WallClock& clock,
                                           std::optional<std::size_t> pendingLimit, Console console)
    : m_clock(clock),
      m_limit(pendingLimit),
      m_store("notifications", std::move(file), notificationSchema, clock, std::move(console)) {
    load();
}

void DesktopNotifications::load() {
    m_list.clear();
    auto* db = m_store.db();
    if (!db) return;
    try {
        // Texts are cut to `storedTextLimit` characters in the statement itself, so what a
        // damaged or hostile file holds is never read whole; numbers stay numbers.
        const std::string limit = std::to_string(storedTextLimit);
        // Each use yields two result columns, the value and a flag that it was cut, which fixes
        // the column numbers read below. A text of 5000 characters comes back as its first 4096
        // with flag 1.
        const auto bounded = [&](const char* column) {
            return fmt::format("CASE WHEN typeof({0}) = 'text' THEN substr({0}, 1, {1}) ELSE {0} END, "
                               "typeof({0}) = 'text' AND length({0}) > {1}",
                               column, limit);
        };
        // Keyed by id so that the data rows of the second query find their notification.
        std::map<NotificationId, ScheduledNotification> byId;
        std::set<NotificationId> cut;
        SQLite::Statement rows(*db, fmt::format("SELECT id, fire_time, {} FROM notification", bounded("alert")));
        while (rows.executeStep()) {
            const NotificationId id = rows.getColumn(0).getInt64();
            byId[id] = {id, rows.getColumn(1).getInt64(), rows.getColumn(2).getString(), {}};
            if (rows.getColumn(3).getInt() != 0) cut.insert(id);
        }
        SQLite::Statement fields(*db, fmt::format("SELECT notification_id, {}, {} FROM notification_data",
                                                  bounded("key"), bounded("value")));
        while (fields.executeStep()) {
            const auto it = byId.find(fields.getColumn(0).getInt64());
            // A data row whose notification does not exist is skipped.
            if (it == byId.end()) continue;
            if (fields.getColumn(2).getInt() != 0 || fields.getColumn(4).getInt() != 0) cut.insert(it->first);
            const SQLite::Column value = fields.getColumn(3);
            // Integers and floats both become a double. A NULL or blob value matches neither
            // branch, so that key is left out.
            if (value.isInteger() || value.isFloat())
                it->second.data.insert_or_assign(fields.getColumn(1).getString(), Value(value.getDouble()));
            else if (value.isText())
                it->second.data.insert_or_assign(fields.getColumn(1).getString(), Value(value.getString()));
        }
        for (auto& [id, n] : byId) m_list.push_back(std::move(n));
        // The map hands the entries over in id order, but `find` and the dumps number them by fire
        // time.
        sortByFireTime(m_list);
        for (const auto id : cut)
            m_store.report(fmt::format("notification {} holds a text longer than {} characters; read cut to that length",
                                       id, storedTextLimit));
    } catch (const SQLite::Exception& e) {
        if (m_store.recover(e)) m_list.clear();
    }
}

std::optional<NotificationId> DesktopNotifications::schedule(std::int64_t delaySeconds, std::string alert,
                                                             Record data) {
    auto* db = m_store.db();
    if (!db) return std::nullopt;
    // A negative delay counts as 0, so the notification is due at once. The id stays 0 until the
    // insert has assigned one.
    ScheduledNotification n{0, m_clock.now() + std::max<std::int64_t>(delaySeconds, 0), std::move(alert),
                            std::move(data)};
    std::vector<NotificationId> dropped;
    try {
        // The insert, its data rows and the deletes over the limit succeed or fail together: an
        // exception before `commit` rolls back all of them. `IMMEDIATE` takes the write lock now
        // instead of at the first insert.
        SQLite::Transaction transaction(*db, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement insert(*db, "INSERT INTO notification (fire_time, alert) VALUES (?, ?)");
        insert.bind(1, static_cast<std::int64_t>(n.fireTime));
        insert.bind(2, n.alert);
        insert.exec();
        n.id = db->getLastInsertRowid();
        SQLite::Statement field(*db, "INSERT INTO notification_data (notification_id, key, value) VALUES (?, ?, ?)");
        for (const auto& [key, value] : n.data) {
            field.bind(1, static_cast<std::int64_t>(n.id));
            field.bind(2, key);
            if (const auto number = value.number())
                field.bind(3, *number);
            else
                field.bind(3, *value.text());
            field.exec();
            // SQLite refuses new bindings on a statement that has run and not been reset.
            field.reset();
        }
        // The limit is worked out on a copy that includes the new entry, so `m_list` is still
        // unchanged if a statement or the commit throws.
        auto after = m_list;
        after.push_back(n);
        dropped = overPendingLimit(after, m_clock.now(), m_limit);
        SQLite::Statement drop(*db, "DELETE FROM notification WHERE id = ?");
        for (const auto id : dropped) {
            drop.bind(1, static_cast<std::int64_t>(id));
            drop.exec();
            drop.reset();
        }
        transaction.commit();
    } catch (const SQLite::Exception& e) {
        if (m_store.recover(e)) m_list.clear();
        return std::nullopt;
    }
    const NotificationId id = n.id;
    // Only reached after the commit; the list now repeats what the file already holds, the dropped
    // entries included.
    m_list.push_back(std::move(n));
    std::erase_if(m_list,
                  [&](const auto& x) { return std::find(dropped.begin(), dropped.end(), x.id) != dropped.end(); });
    sortByFireTime(m_list);
    return id;
}

// True means the statement ran, not that a row was there: an unknown id deletes nothing and still
// gives true. `take` therefore looks in the list first.
bool DesktopNotifications::removeStored(NotificationId id) {
    auto* db = m_store.db();
    if (!db) return false;
    try {
        SQLite::Statement remove(*db, "DELETE FROM notification WHERE id = ?");
        remove.bind(1, static_cast<std::int64_t>(id));
        remove.exec();
        return true;
    } catch (const SQLite::Exception& e) {
        if (m_store.recover(e)) m_list.clear();
        return false;
    }
}

void DesktopNotifications::cancel(NotificationId id) {
    if (removeStored(id)) std::erase_if(m_list, [id](const auto& n) { return n.id == id; });
}

void DesktopNotifications::cancelAll() {
    auto* db = m_store.db();
    if (!db) return;
    try {
        db->exec("DELETE FROM notification");
        m_list.clear();
    } catch (const SQLite::Exception& e) {
        if (m_store.recover(e)) m_list.clear();
    }
}

std::vector<ScheduledNotification> DesktopNotifications::pending() {
    const auto now = m_clock.now();
    std::vector<ScheduledNotification> out;
    // An entry whose fire time equals `now` is no longer pending. At time 100, one set for 100
    // belongs to `due` and one for 101 is here, so for the same moment the two split the list
    // without overlap.
    std::copy_if(m_list.begin(), m_list.end(), std::back_inserter(out),
                 [now](const auto& n) { return n.fireTime > now; });
    return out;
}

std::vector<ScheduledNotification> DesktopNotifications::due() const {
    const auto now = m_clock.now();
    std::vector<ScheduledNotification> out;
    std::copy_if(m_list.begin(), m_list.end(), std::back_inserter(out),
                 [now](const auto& n) { return n.fireTime <= now; });
    return out;
}

std::optional<ScheduledNotification> DesktopNotifications::find(std::size_t number) const {
    // Numbers start at 1, so with three entries 1 to 3 are valid and 0 or 4 gives `nullopt`.
    if (number == 0 || number > m_list.size()) return std::nullopt;
    return m_list[number - 1];
}

std::optional<ScheduledNotification> DesktopNotifications::take(NotificationId id) {
    const auto it = std::find_if(m_list.begin(), m_list.end(), [id](const auto& n) { return n.id == id; });
    // The row is deleted before the entry is handed out, so an opened notification does not return
    // at the next start. After a failed delete `it` must not be used, because `removeStored` may
    // have emptied the list.
    if (it == m_list.end() || !removeStored(id)) return std::nullopt;
    ScheduledNotification n = std::move(*it);
    m_list.erase(it);
    return n;
}

// False when the id is not listed or its row could not be deleted; nothing is delivered then.
bool DesktopNotifications::open(NotificationId id, ApplicationState state) {
    auto n = take(id);
    if (!n) return false;
    OpenedNotification opened{std::move(n->alert), std::move(n->data), state};
    if (m_handler) {
        const OpenedHandler handler = m_handler;  // the handler may replace itself
        handler(opened);
    } else
        m_held.push_back(std::move(opened));
    return true;
}

bool DesktopNotifications::openAtLaunch(NotificationId id) {
    auto n = take(id);
    if (!n) return false;
    // Kept apart from `m_held`, so the opened handler does not receive it. A second call replaces
    // the first.
    m_launch = OpenedNotification{std::move(n->alert), std::move(n->data), ApplicationState::Inactive};
    return true;
}

void DesktopNotifications::setOpenedHandler(OpenedHandler handler) {
    m_handler = std::move(handler);
    // An empty handler stops delivery, and notifications opened from then on are held for the next
    // one.
    if (!m_handler) return;
    // A copy, because a held notification's handler may call this method and replace `m_handler`
    // while it runs.
    const OpenedHandler current = m_handler;
    // `m_held` is emptied before the first call, so a handler that sets another handler does not
    // cause a second delivery.
    for (const auto& opened : std::exchange(m_held, {})) current(opened);
}

}  // namespace platform::desktop
