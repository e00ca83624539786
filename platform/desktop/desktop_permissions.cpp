/*
 * Answers permission requests from two sources: what the device profile grants at install, and the
 * user's decisions, which are loaded from the database and kept in `m_decided`. A decision
 * outweighs the install state. An undecided permission leads to a question when an alert service
 * is set; otherwise the current state is reported later through the deferred queue.
 */
#include "platform/desktop/desktop_permissions.h"

#include <algorithm>

#include <SQLiteCpp/Statement.h>

namespace platform::desktop {
namespace {

constexpr StoreSchema permissionSchema{
    "CREATE TABLE IF NOT EXISTS permission (name TEXT PRIMARY KEY, granted INTEGER NOT NULL) WITHOUT ROWID",
    "SELECT name, granted FROM permission LIMIT 0"};

}  // namespace

DesktopPermissions::DesktopPermissions(std::filesystem::path file, const DeviceProfile& profile, Deferred& deferred,
                                       const WallClock& clock, Console console)
    : m_deferred(deferred), m_store("permissions", std::move(file), permissionSchema, clock, std::move(console)) {
    if (profile.platform == "android") {
        m_apiLevel = profile.androidApiLevel;
        // At level 32 the permission is there from the start; at 33 it has to be asked for. On
        // other platforms the level stays empty and nothing is granted at install.
        if (profile.androidApiLevel < 33) m_grantedAtInstall.emplace_back(postNotificationsPermission);
    }
    auto* db = m_store.db();
    if (!db) return;
    try {
        SQLite::Statement rows(*db, "SELECT name, granted FROM permission");
        while (rows.executeStep()) m_decided[rows.getColumn(0).getString()] = rows.getColumn(1).getInt() != 0;
    } catch (const SQLite::Exception& e) {
        m_store.recover(e);
        m_decided.clear();
    }
}

std::vector<std::string> DesktopPermissions::granted() const {
    std::vector<std::string> out;
    // Install grants count only while undecided, so a denial removes them and a grant does not
    // list the name twice.
    for (const auto& p : m_grantedAtInstall)
        if (!m_decided.contains(p)) out.push_back(p);
    for (const auto& [name, isGranted] : m_decided)
        if (isGranted) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

void DesktopPermissions::request(std::string_view permission, PermissionUrgency urgency, PermissionAnswer onAnswer) {
    // Recorded before the cases part, so requests that show no question are listed too.
    m_requests.push_back({std::string(permission), urgency});
    const std::string name(permission);
    if (m_dialogs && !isGranted(name) && !m_decided.contains(name)) {
        const std::string question = name == postNotificationsPermission
                                         ? "Consentire a Velmora di inviarti notifiche?"
                                         : "Consentire a Velmora di usare " + name + "?";
        // The button numbers follow the label order: 1 denies and 2 grants. Closing the alert
        // gives 0 and stores nothing, so the next request asks again. The callback holds `this`,
        // so this object must still exist when the alert is answered.
        m_dialogs->show({question, "", {"Non consentire", "Consenti"}},
                        [this, name, answer = std::move(onAnswer)](int button) {
                            if (button == 1) decide(name, false);
                            if (button == 2) decide(name, true);
                            if (answer) answer(isGranted(name));
                        });
        return;
    }
    // The state is looked up on delivery, so a decision made in between is reported. The name is
    // copied because the caller's view may be gone by then.
    if (onAnswer)
        m_deferred.post(
            [this, answer = std::move(onAnswer), name = std::string(permission)] { answer(isGranted(name)); });
}

bool DesktopPermissions::decide(std::string_view permission, bool isGranted) {
    if (permission.empty()) return false;
    // Set before the database is tried: a false result can still mean that the decision holds for
    // this run but was not stored.
    m_decided.insert_or_assign(std::string(permission), isGranted);
    auto* db = m_store.db();
    if (!db) return false;
    try {
        SQLite::Statement upsert(*db,
                                 "INSERT INTO permission (name, granted) VALUES (?, ?)"
                                 " ON CONFLICT (name) DO UPDATE SET granted = excluded.granted");
        upsert.bind(1, std::string(permission));
        upsert.bind(2, isGranted ? 1 : 0);
        upsert.exec();
        return true;
    } catch (const SQLite::Exception& e) {
        m_store.recover(e);
        return false;
    }
}

}  // namespace platform::desktop
