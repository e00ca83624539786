#pragma once
// Text dumps of the app's state for the simulator's scripts, and the --pref option that puts a
// stored value in place before the app loads.

#include "app/app_context.h"
#include "platform/preferences.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace app {

// Every stored key of category "app", one a line: `key:number=VALUE` or `key:text=VALUE`.
std::string dumpPrefs(AppContext& ctx);
// The scene variables and the app-wide values, one `name=value` a line.
std::string dumpVars(AppContext& ctx);
// The installed copy's path, its row count and the favourite ids in order.
std::string dumpDb(AppContext& ctx);
// The reminder scheduler: state, R, H, tiempo, notifTime.
std::string dumpScheduler(AppContext& ctx);

// "KEY:number=VALUE" or "KEY:text=VALUE"; nothing when malformed.
std::optional<std::pair<std::string, platform::Value>> parsePrefOption(std::string_view option);

}  // namespace app
