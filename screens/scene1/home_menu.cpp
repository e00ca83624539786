/*
 * Supplies the home menu in two parts joined by key: an ordered list of labels for the platform,
 * and a table from key to action. The table holds the Android-only actions on every platform, so
 * each listed entry finds its function, and a key added to the list needs one here too.
 */
#include "screens/scene1/home_menu.h"

#include "services/rate_prompt.h"
#include "services/sharing.h"
#include "services/store_config.h"
#include "screens/common/games_panel.h"

namespace screens::scene1 {

std::vector<MenuEntry> homeMenuEntries(const services::AppWide& app) {
    const bool android = app.isAndroid();
    std::vector<MenuEntry> entries = {{"Condividere", "share"}, {"Valuta App", "rate"}};
    if (android) entries.push_back({"Giochi", "games"});
    entries.push_back({"Privacy", "privacy"});
    if (android) entries.push_back({"Uscita", "exit"});
    return entries;
}

std::map<std::string, std::function<void()>> homeMenuFunctions(services::Context& ctx) {
    // The actions keep this pointer and run long after the call returns, so the context must
    // outlive the table.
    services::Context* c = &ctx;
    return {
        {"share", [c] { services::shareApp(*c, "social"); }},
        {"rate", [c] { services::rateApp(*c); }},
        {"games",
         [c] {
             const auto screen = c->runtime.content().visibleBox();
             screens::mostrarJuegos(*c, screen.center().x, screen.center().y, screen.width(), screen.height());
         }},
        {"privacy",
         [c] {
             // A page that cannot be opened is simply not shown.
             c->runtime.timers().performWithDelay(privacyDelayMs, [c](const engine::TimerEvent&) {
                 c->os.url.open(services::store::privacyPolicyPage);
             });
         }},
        {"exit", [c] { c->os.system.exit(); }},
    };
}

}  // namespace screens::scene1
