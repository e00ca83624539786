/*
 * Moves the app's settings between the preference store and the values kept in memory: reminder
 * settings, database version, theme, version counter and scene variables. A start either restores
 * those values from the store or writes a first record and sets the same values in memory. Later
 * saves build one record from memory, so memory has to be filled before a save. Integers read here
 * fall back to defaults when unusable, and a failed write is logged without stopping the caller.
 */
#include "app/app_preferences.h"

#include "services/stored_number.h"
#include "services/text_helpers.h"

#include <fmt/format.h>

namespace app {

namespace {

std::optional<double> storedNumber(AppContext& ctx, const char* name) {
    return ctx.os.preferences.number(prefsCategory, name);
}
std::optional<std::string> storedText(AppContext& ctx, const char* name) {
    return ctx.os.preferences.text(prefsCategory, name);
}
// A stored number that is to become an integer: absent unless finite, whole and in range, so
// that a hostile or damaged value never reaches the app's arithmetic.
std::optional<std::int64_t> storedWhole(AppContext& ctx, const char* name,
                                        std::int64_t lowest = services::storedIntLowest,
                                        std::int64_t highest = services::storedIntHighest) {
    const auto v = storedNumber(ctx, name);
    if (!v) return std::nullopt;
    const auto w = services::wholeInRange(*v, lowest, highest);
    if (!w) ctx.log(fmt::format("preferences: stored {} {} is out of range; taken as absent", name,
                                platform::formatNumber(*v)));
    return w;
}

void write(AppContext& ctx, const platform::Record& record) {
    if (!ctx.os.preferences.write(prefsCategory, record))
        ctx.log(fmt::format("preferences: could not store {}", platform::formatRecord(record)));
}

// A variable holding a fraction such as 2.5 gives the fallback, just as a missing one does.
std::int64_t numberVar(AppContext& ctx, const char* name, std::int64_t fallback) {
    const auto v = ctx.vars().getNumber(name);
    const auto w = v ? services::wholeInRange(*v, services::storedIntLowest, services::storedIntHighest) : std::nullopt;
    return w.value_or(fallback);
}

}  // namespace

// The number under `notifTime` alone decides. When it is missing, the interstitial counter goes
// back to 0 even if the store had one; when it is present, neither key is touched.
void ensureNotifTimeKey(AppContext& ctx) {
    if (storedNumber(ctx, key::notifTime)) return;
    write(ctx, {{key::notifTime, 0}, {key::contadorDeInterstitials, 0}});
    ctx.myModules.reminders.notifTime = 0;
}

// An unusable index counts as absent too, and the startup scene then takes the first-start path,
// which writes its defaults over the stored values.
std::optional<int> storedThemeIndex(AppContext& ctx) {
    const auto v = storedWhole(ctx, key::indiceDelTema);
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

void restoreAppPreferences(AppContext& ctx, int storedTheme) {
    auto& rem = ctx.myModules.reminders;
    auto& vars = ctx.vars();
    if (!ctx.c.setIndice(storedTheme))
        ctx.log(fmt::format("preferences: stored theme {} is no theme; keeping theme {}", storedTheme, ctx.c.indice()));

    const std::string rate = storedText(ctx, key::rate).value_or("0");
    vars.set(varRate, rate);
    rem = services::readReminderSettings(ctx.os.preferences, rem, ctx.console);
    // The upper limit is one below the highest accepted value, so the increment stays in the range
    // that later reads accept. A stored 7 becomes 8; a missing or rejected count is taken as 1 and
    // becomes 2.
    vars.set(varCantidadVecesAbierta,
             storedWhole(ctx, key::cantidadVecesAbierta, 0, services::storedIntHighest - 1).value_or(1) + 1);

    const auto launch = services::alternateLaunchAtStart(
        storedWhole(ctx, key::contadorDeInterstitials, 0, services::storedIntHighest - 1), rate);
    vars.set(varIsInterstitial, launch.isInterstitial);
    vars.set(varContadorDeInterstitials, launch.counter);
    // Written at once, so the new counter does not depend on this run reaching a save.
    write(ctx, {{key::contadorDeInterstitials, launch.counter}});

    ctx.app.contadorDeVersion = static_cast<int>(storedWhole(ctx, key::contadorDeVersion).value_or(4));
    auto& db = ctx.myModules.database;
    // Without a usable stored version, the database is taken to be one version behind this build
    // rather than current.
    db.versionDB =
        static_cast<int>(storedWhole(ctx, key::versionDB).value_or(services::QuoteDatabase::versionDBbuild - 1));
    // Last, so that an upgrade's reset of the version counter is not overwritten above.
    if (db.checkForUpdateDB() == services::UpgradeResult::Upgraded) ctx.app.contadorDeVersion = 0;
}

void writeFirstStartRecord(AppContext& ctx) {
    auto& rem = ctx.myModules.reminders;
    auto& vars = ctx.vars();
    const int versionDB = services::QuoteDatabase::versionDBbuild;
    // These values and the assignments below have to agree, because the next full save writes the
    // memory values back over this record. The reminder frequency and the theme come from memory,
    // so their current values become the stored ones.
    write(ctx, {{key::contadorDeVersion, 0},
                {key::rate, "0"},
                {key::notifFrecuency, rem.notifFrecuency},
                {key::notifTime, 0},
                {key::notifCateg, "-1"},
                {key::notifStatus, 1},
                {key::indiceDelTema, ctx.c.indice()},
                {key::cantidadVecesAbierta, 1},
                {key::contadorDeInterstitials, 1},
                {key::versionDB, versionDB}});
    ctx.app.contadorDeVersion = 0;
    ctx.myModules.database.versionDB = versionDB;
    vars.set(varRate, std::string("0"));
    vars.set(varCantidadVecesAbierta, std::int64_t{1});
    vars.set(varContadorDeInterstitials, std::int64_t{1});
    vars.set(varIsInterstitial, false);
    rem.notifTime = 0;
    rem.notifCateg = std::vector<std::string>{"-1"};
    rem.notifStatus = 1;
}

std::string encodeNotifCateg(const std::optional<std::vector<std::string>>& list) {
    return services::encodeNotifCateg(list);
}

void writeThemeIndex(AppContext& ctx) { write(ctx, {{key::indiceDelTema, ctx.c.indice()}}); }

bool saveAppPreferences(AppContext& ctx, SaveMode mode) {
    auto& db = ctx.myModules.database;
    if (mode == SaveMode::Close && db.isOpen()) db.close();
    const auto& rem = ctx.myModules.reminders;
    const std::string categories = encodeNotifCateg(rem.notifCateg);

    const auto& scenes = ctx.runtime.scenes();
    // Until the home or viewer scene is loaded the record is not written, so a save during startup
    // leaves the stored settings alone. The database has already been closed by then if the mode
    // is Close.
    if (!scenes.isLoaded(homeScene) && !scenes.isLoaded(viewerScene)) return false;

    platform::Record record{
        {key::contadorDeVersion, ctx.app.contadorDeVersion.value_or(4)},
        {key::notifFrecuency, rem.notifFrecuency},
        {key::notifTime, rem.notifTime},
        {key::notifCateg, categories},
        {key::notifStatus, rem.notifStatus},
        {key::rate, ctx.vars().getString(varRate).value_or("0")},
        {key::indiceDelTema, ctx.c.indice()},
        {key::cantidadVecesAbierta, numberVar(ctx, varCantidadVecesAbierta, 1)},
        {key::contadorDeInterstitials, numberVar(ctx, varContadorDeInterstitials, 0)},
        {key::versionDB, db.versionDB},
    };
    if (rem.notifSchedule) record.insert_or_assign(key::notifSchedule, *rem.notifSchedule);
    // A run that raised the alternate-launch flag but never reached the point where it is used
    // hands it on to the next start.
    if (mode == SaveMode::Close && numberVar(ctx, varContadorDeInterstitials, 0) == 0 &&
        (ctx.app.lleguePorNotificacion || !ctx.app.visiteShowquote))
        record.insert_or_assign(key::contadorDeInterstitials, 1);
    // On a close, a counter of 0 may have been replaced by 1 in the record alone; the scene
    // variable keeps its 0.
    write(ctx, record);
    return true;
}


}  // namespace app
