// Starts over a preference store that was damaged, emptied, cut off or filled with hostile
// values: no favourite is lost, no start is left without quotes, no value reaches the app's
// integer arithmetic unchecked.
#include "app_harness.h"

#include "app/app_dumps.h"

#include <cmath>
#include <limits>

using app::testing::AppHarness;
using platform::Value;

namespace {

constexpr double pastStartup = 3400;

std::string favouritesOf(AppHarness& h) {
    const auto db = app::dumpDb(h.ctx());
    const auto at = db.find("favourites=");
    return at == std::string::npos ? db : db.substr(at);
}

bool consoleSays(AppHarness& h, std::string_view part) {
    for (const auto& line : h.console())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// Whatever makes the stored theme index unreadable makes the next start a first one; the
// installed copy with its favourites is still there.
TEST(StoredValues, AStartTakenForAFirstOneKeepsTheFavourites) {
    const std::vector<std::pair<const char*, platform::Record>> damage = {
        {"emptied store", {}},
        {"theme as text", {{"indiceDelTema", "abc"}}},
        {"theme not a number", {{"indiceDelTema", std::nan("")}}},
        {"theme out of range", {{"indiceDelTema", 1e300}}},
    };
    for (const auto& [what, record] : damage) {
        SCOPED_TRACE(what);
        AppHarness h;
        h.launch();
        h.advance(pastStartup);
        ASSERT_EQ(h.ctx().myModules.database.exec("update tabla set favourites=2 where id in (3, 33, 333)"), 0);
        h.exit();
        h.os().preferences().clear();
        h.os().preferences().seed("app", record);
        h.launch();
        h.advance(pastStartup);
        EXPECT_EQ(h.scene(), "scene1");
        EXPECT_EQ(favouritesOf(h), "favourites=3,33,333\n");
    }
}

// Killed after the first-start record was written and before the install: the record says the
// database is current, but there is none.
TEST(StoredValues, AFirstStartKilledBeforeTheInstallIsInstalledAtTheNextStart) {
    AppHarness h;
    h.launch();
    h.stop();
    // The state such a kill leaves: the record, and no installed copy.
    ASSERT_TRUE(h.os().preferences().number("app", "versionDB"));
    h.os().files().remove("phrases.db", platform::Directory::ApplicationSupport);
    h.launch();
    h.advance(pastStartup);
    EXPECT_NE(app::dumpDb(h.ctx()).find("rows=1707\n"), std::string::npos) << app::dumpDb(h.ctx());
}

// Each number the startup restores, stored as something no integer can hold: the start goes on
// with the value taken as absent, and says so.
TEST(StoredValues, NumbersNoIntegerHoldsAreTakenAsAbsent) {
    const double hostile[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), 1e19, -1e19, 1e300, 2.5};
    const char* keys[] = {"notifTime",     "notifFrecuency",          "notifStatus", "cantidadVecesAbierta",
                          "contadorDeVersion", "contadorDeInterstitials", "versionDB"};
    for (const char* key : keys) {
        for (const double value : hostile) {
            SCOPED_TRACE(std::string(key) + "=" + platform::formatNumber(value));
            AppHarness h;
            h.launch();
            h.advance(pastStartup);
            h.exit();
            h.os().preferences().seed("app", {{key, value}});
            h.launch();
            h.advance(pastStartup);
            EXPECT_EQ(h.scene(), "scene1");
            EXPECT_TRUE(consoleSays(h, std::string("stored ") + key));
        }
    }
}

TEST(StoredValues, AHostileNotifTimeStartsTheRemindersAfresh) {
    AppHarness h;
    h.launch();
    h.advance(pastStartup);
    h.exit();
    h.os().notifications().cancelAll();
    h.os().preferences().seed("app", {{"notifTime", 1e19}});
    h.launch();
    h.advance(pastStartup);
    const auto now = h.os().clock().now();
    EXPECT_GT(h.ctx().myModules.reminders.notifTime, now) << "a run started from 0 and scheduled ahead";
    EXPECT_LE(h.ctx().myModules.reminders.notifTime, now + 86400);
}

}  // namespace
