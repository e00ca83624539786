#include "app/placeholder_scene.h"
#include "screens/overlayReminder/overlay_reminder.h"
#include "screens/scene1/scene1.h"
#include "screens/search/search.h"
#include "screens/showquote/showquote.h"

namespace app {

void registerRemainingScenes(AppContext& ctx) {
    auto& scenes = ctx.runtime.scenes();
    screens::scene1::registerScene1(ctx);
    screens::search::registerSearch(ctx);
    screens::showquote::registerShowquote(ctx);
    screens::overlayReminder::registerOverlayReminder(ctx);
    const std::pair<const char*, const char*> placeholders[] = {
        {searchScene, "Ricerca"},
    };
    for (const auto& [name, title] : placeholders) {
        if (scenes.isRegistered(name)) continue;
        scenes.registerScene(name, [&ctx, title = std::string(title)] {
            return std::make_unique<PlaceholderScene>(ctx, title);
        });
    }
}

}  // namespace app
