/*
 * Copies entries from the games table in the platform's display order, turning the 1-based order
 * numbers into array indices.
 */
#include "services/ui/games.h"

namespace services::ui {

std::vector<GameEntry> gamesFor(const services::AppWide& app) {
    std::vector<GameEntry> out;
    auto take = [&out](const auto& order) {
        for (int n : order) out.push_back(games.at(static_cast<std::size_t>(n - 1)));
    };
    if (app.isIos())
        take(iosGameOrder);
    else
        take(gameOrder);
    return out;
}

}  // namespace services::ui
