/*
 * Turns the app's live state and its stored preferences into plain `name=value` text, and reads
 * one stored value back from an option string. The dumps go through the AppContext: the preference
 * store, the scene variables, the app-wide records, the quote database and the reminder scheduler.
 * Absent values are spelled out or skipped, so a dump taken early in a run still comes out whole.
 * The option parser touches no state and leaves the storing to its caller.
 */
#include "app/app_dumps.h"

#include "app/app_preferences.h"
#include "platform/value.h"

#include <fmt/format.h>

namespace app {

namespace {

// Strings come back in quotes, so text "0" and the number 0 can be told apart in the dump.
std::string varText(const engine::SceneVariables& vars, const char* name) {
    const auto* v = vars.get(name);
    if (!v) return "(absent)";
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            // bool has to be picked out before the last branch: std::to_string would take it as an
            // integer and print 1 or 0.
            if constexpr (std::is_same_v<T, bool>) return value ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::string>) return "\"" + value + "\"";
            else if constexpr (std::is_same_v<T, double>) return platform::formatNumber(value);
            else return std::to_string(value);
        },
        *v);
}
}  // namespace

std::string dumpPrefs(AppContext& ctx) {
    std::string out;
    for (const char* name : services::storedKeys) {
        // The test is for presence, not value, so a stored 0 is printed. Text is tried only when
        // the key holds no number, and a key with neither gets no line.
        if (const auto n = ctx.os.preferences.number(prefsCategory, name))
            out += fmt::format("{}:number={}\n", name, platform::formatNumber(*n));
        else if (const auto t = ctx.os.preferences.text(prefsCategory, name))
            out += fmt::format("{}:text={}\n", name, *t);
    }
    return out;
}

// Reads the in-memory mirrors, not the store, so the result can differ from dumpPrefs until the
// next save.
std::string dumpVars(AppContext& ctx) {
    const auto& vars = ctx.vars();
    const auto& rem = ctx.myModules.reminders;
    std::string out;
    for (const char* name : {varCantidadVecesAbierta, varRate, varContadorDeInterstitials, varIsInterstitial})
        out += fmt::format("{}={}\n", name, varText(vars, name));
    out += fmt::format("platform={}\ntargetAppStore={}\nisSimulator={}\nnotificationService={}\n", ctx.app.platform,
                       ctx.app.targetAppStore, ctx.app.isSimulator, ctx.app.notificationService);
    out += fmt::format("lleguePorNotificacion={}\nvisiteShowquote={}\ncontadorDeVersion={}\n",
                       ctx.app.lleguePorNotificacion, ctx.app.visiteShowquote,
                       ctx.app.contadorDeVersion ? std::to_string(*ctx.app.contadorDeVersion) : "(absent)");
    out += fmt::format("indice={}\nincludeStatusBar={}\nversionDB={}\n", ctx.c.indice(),
                       ctx.myModules.includeStatusBar, ctx.myModules.database.versionDB);
    out += fmt::format("notifFrecuency={}\nnotifTime={}\nnotifCateg={}\nnotifStatus={}\nnotifSchedule={}\n",
                       rem.notifFrecuency, rem.notifTime, encodeNotifCateg(rem.notifCateg), rem.notifStatus,
                       rem.notifSchedule.value_or("(absent)"));
    return out;
}

std::string dumpDb(AppContext& ctx) {
    auto& db = ctx.myModules.database;
    db.openDB();
    // Starts at -1 so that a count that reports success without delivering a row is not mistaken
    // for an empty table, which gives 0.
    std::int64_t rows = -1;
    const int status = db.exec("select count(*) from tabla", [&](const services::Row& r) {
        rows = r.integer(0).value_or(0);
        return false;
    });
    std::string ids;
    // The comma goes in front of each id but the first: ids 3, 7 and 12 give "3,7,12", no
    // favourites an empty string.
    db.exec("select id from tabla where favourites=2 order by id", [&](const services::Row& r) {
        ids += (ids.empty() ? "" : ",") + std::to_string(r.integer(0).value_or(0));
        return true;
    });
    return fmt::format("path={}\nrows={}\nfavourites={}\n", db.pathDB().string(),
                       status == 0 ? std::to_string(rows) : fmt::format("(failed: {})", status), ids);
}

std::string dumpScheduler(AppContext& ctx) {
    const auto* s = ctx.myModules.scheduler.get();
    return (s ? s->describe() : std::string("state=absent")) + "\n";
}

// "rate:text=0" has its colon at 4 and its equals sign at 9, so the type is the 4 characters from
// 5, "text", and the value is "0".
std::optional<std::pair<std::string, platform::Value>> parsePrefOption(std::string_view option) {
    const auto colon = option.find(':');
    // Searching from the colon on lets the key contain "=", and taking the first match lets the
    // value contain it too: "a=b:text=c=d" gives key "a=b" and value "c=d".
    const auto equals = option.find('=', colon == std::string_view::npos ? 0 : colon);
    // An empty key is refused, while an empty text value is accepted.
    if (colon == std::string_view::npos || colon == 0 || equals == std::string_view::npos) return std::nullopt;
    const std::string name(option.substr(0, colon));
    const auto type = option.substr(colon + 1, equals - colon - 1);
    const auto value = option.substr(equals + 1);
    if (type == "text") return std::pair{name, platform::Value(std::string(value))};
    if (type != "number") return std::nullopt;
    const auto number = platform::parseNumber(value);
    if (!number) return std::nullopt;
    return std::pair{name, platform::Value(*number)};
}

}  // namespace app
