#pragma once
// Registers the app's screens (home, viewer, search, reminder settings) with the scene manager;
// the startup scene registers itself.

#include "app/app_context.h"

namespace app {

void registerScreens(AppContext& ctx);

}  // namespace app
