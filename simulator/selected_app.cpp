// The app this simulator build runs. Wiring the real app in means returning its entry here.
#include "simulator/app_entry.h"
#include "simulator/demo/demo_app.h"

namespace simulator {

AppEntry selectedApp() { return launchDemo; }

}  // namespace simulator
