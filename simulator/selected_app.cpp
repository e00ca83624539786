// The app this simulator build runs.
#include "simulator/app_entry.h"
#include "simulator/velmora_launch.h"

namespace simulator {

AppEntry selectedApp() { return launchVelmora; }

}  // namespace simulator
