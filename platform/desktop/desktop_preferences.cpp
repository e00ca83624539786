/*
 * Keeps the app's preferences as (category, key) rows in one SQLite table and gives them back as
 * numbers or texts. Both typed getters go through read(), and write() stores a whole record in one
 * transaction. Each access asks m_store for the database anew and passes SQLite exceptions to its
 * recover(), whose answer tells write() whether a second try is worthwhile.
 */
#include "platform/desktop/desktop_preferences.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace platform::desktop {
namespace {

// `value` has no declared type, so SQLite keeps each value in the storage class it was bound
// with: REAL for numbers, TEXT for texts. That class is the value's type when read back.
constexpr StoreSchema preferenceSchema{
    "CREATE TABLE IF NOT EXISTS preference ("
    " category TEXT NOT NULL, key TEXT NOT NULL, value,"
    " PRIMARY KEY (category, key)) WITHOUT ROWID",
    "SELECT category, key, value FROM preference LIMIT 0"};

}  // namespace

DesktopPreferences::DesktopPreferences(std::filesystem::path file, const WallClock& clock, Console console)
    : m_store("preferences", std::move(file), preferenceSchema, clock, std::move(console)) {}

// Absent key, unusable store and SQLite error all come back as nullopt, so a caller cannot tell
// them apart.
std::optional<Value> DesktopPreferences::read(std::string_view category, std::string_view key) {
    auto* db = m_store.db();
    if (!db) return std::nullopt;
    try {
        SQLite::Statement select(*db, "SELECT value FROM preference WHERE category = ? AND key = ?");
        select.bind(1, std::string(category));
        select.bind(2, std::string(key));
        if (!select.executeStep()) return std::nullopt;
        const SQLite::Column column = select.getColumn(0);
        // An INTEGER is also accepted and widened to double; NULL and BLOB values count as absent.
        if (column.isInteger() || column.isFloat()) return Value(column.getDouble());
        if (column.isText()) return Value(column.getString());
        return std::nullopt;
    } catch (const SQLite::Exception& e) {
        // A store found damaged now is replaced by an empty one, where the key is absent.
        m_store.recover(e);
        return std::nullopt;
    }
}

// A key that holds a text answers nullopt here, as an absent one does; nothing is converted.
std::optional<double> DesktopPreferences::number(std::string_view category, std::string_view key) {
    const auto value = read(category, key);
    return value ? value->number() : std::nullopt;
}

std::optional<std::string> DesktopPreferences::text(std::string_view category, std::string_view key) {
    const auto value = read(category, key);
    return value ? value->text() : std::nullopt;
}

bool DesktopPreferences::write(std::string_view category, const Record& record) {
    if (record.empty()) return true;
    // At most two attempts: the second runs only if recover() returned true for the first failure.
    // The handle is fetched again inside the loop, since recovery may have replaced the database.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto* db = m_store.db();
        if (!db) return false;
        try {
            // IMMEDIATE takes the write lock at the start, so a lock conflict shows up before any
            // row is written. Leaving the block without commit() rolls everything back.
            SQLite::Transaction transaction(*db, SQLite::TransactionBehavior::IMMEDIATE);
            SQLite::Statement upsert(*db,
                                     "INSERT INTO preference (category, key, value) VALUES (?, ?, ?)"
                                     " ON CONFLICT (category, key) DO UPDATE SET value = excluded.value");
            for (const auto& [key, value] : record) {
                upsert.bind(1, std::string(category));
                upsert.bind(2, key);
                // A Value without a number must hold a text, because the other branch dereferences
                // text() unchecked.
                if (const auto n = value.number())
                    upsert.bind(3, *n);
                else
                    upsert.bind(3, *value.text());
                upsert.exec();
                // A stepped statement has to be reset before new values can be bound for the next
                // row.
                upsert.reset();
            }
            transaction.commit();
            return true;
        } catch (const SQLite::Exception& e) {
            if (!m_store.recover(e)) return false;
        }
    }
    return false;
}

}  // namespace platform::desktop
