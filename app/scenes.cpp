/*
 * Passes the same context to each screen's own register function; a further screen needs its
 * include and its call added here.
 */
#include "app/scenes.h"
#include "screens/overlayReminder/overlay_reminder.h"
#include "screens/scene1/scene1.h"
#include "screens/search/search.h"
#include "screens/showquote/showquote.h"

namespace app {

void registerScreens(AppContext& ctx) {
    screens::scene1::registerScene1(ctx);
    screens::search::registerSearch(ctx);
    screens::showquote::registerShowquote(ctx);
    screens::overlayReminder::registerOverlayReminder(ctx);
}

}  // namespace app
