#include "app/placeholder_scene.h"

namespace app {

void registerRemainingScenes(AppContext& ctx) {
    auto& scenes = ctx.runtime.scenes();
    const std::pair<const char*, const char*> placeholders[] = {
        {homeScene, "Velmora"},
        {viewerScene, "Frase"},
        {searchScene, "Ricerca"},
        {reminderScene, "Promemoria"},
    };
    for (const auto& [name, title] : placeholders) {
        if (scenes.isRegistered(name)) continue;
        scenes.registerScene(name, [&ctx, title = std::string(title)] {
            return std::make_unique<PlaceholderScene>(ctx, title);
        });
    }
}

}  // namespace app
