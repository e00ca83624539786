#pragma once
// The entries of the home screen's drop-down menu and what each does. Android shows five:
// "Condividere", "Valuta App", "Giochi", "Privacy", "Uscita"; iOS the three without the games
// panel and exit.

#include "services/context.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace screens::scene1 {

inline constexpr double privacyDelayMs = 30;

struct MenuEntry {
    std::string label;
    std::string key;  // the action's key in `myFunctions`
};

std::vector<MenuEntry> homeMenuEntries(const services::AppWide& app);

// The action table `myFunctions` of the home screen's menu layer.
std::map<std::string, std::function<void()>> homeMenuFunctions(services::Context& ctx);

}  // namespace screens::scene1
