#pragma once
// Runs the Velmora app in the simulator: the desktop OS services on the install's data folder,
// the app itself, the system's own UI (alerts, notification banners) and the app's and the
// platform's script commands.

#include "simulator/app_entry.h"

namespace simulator {

std::shared_ptr<void> launchVelmora(engine::Runtime& runtime, const LaunchContext& launch);

}  // namespace simulator
