// The app this simulator build runs.
#include "simulator/app_entry.h"
#include "simulator/demo/demo_app.h"
#include "simulator/velmora_launch.h"

namespace simulator {

AppEntry selectedApp(bool demo) { return demo ? AppEntry(launchDemo) : AppEntry(launchVelmora); }

}  // namespace simulator
