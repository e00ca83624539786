#pragma once
// The app's context: the services' context, which is everything the scenes are handed. The app
// layer keeps the names it has always used for the records that moved down with it.

#include "services/context.h"

namespace app {

using services::AppWide;
using services::SceneParams;
using services::homeScene;
using services::presentationScene;
using services::reminderScene;
using services::searchScene;
using services::viewerScene;
using services::varCantidadVecesAbierta;
using services::varContadorDeInterstitials;
using services::varIsInterstitial;
using services::varRate;

struct AppContext : services::Context {
    using services::Context::Context;
};

}  // namespace app
