#pragma once
#include "app/app_context.h"

namespace app {

// `manageStatusBar`: from now on the status bar is shown, light and transparent, and every app
// bar reserves room for it.
inline void manageStatusBar(AppContext& ctx) {
    ctx.myModules.includeStatusBar = true;
    ctx.os.system.setStatusBar(platform::StatusBarMode::LightTransparent);
}

}  // namespace app
