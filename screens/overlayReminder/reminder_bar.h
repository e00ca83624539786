#pragma once
// The reminder screen's own top bar: the status-bar strip in `colorP700` (when the app shows
// the status bar), the bar of `toolBarHeight` in `colorP500` with the back arrow and the title
// "Notifica giornaliera", and the app bar's shadow strip under it. Releasing the arrow goes back
// at once; the arrow then ignores touches for 1,000 ms.

#include "engine/group.h"
#include "screens/common/icon_button.h"
#include "services/context.h"

#include <functional>
#include <memory>

namespace screens::overlayReminder {

inline constexpr const char* reminderTitle = "Notifica giornaliera";
inline constexpr double backDeafMs = 1000;

struct ReminderBar {
    std::shared_ptr<engine::Group> group;
    std::shared_ptr<IconButton> back;
    double bottom = 0;  // content y of the bar's lower edge (the shadow hangs below it)
};

ReminderBar buildReminderBar(services::Context& ctx, engine::Group& parent, std::function<void()> onBack);

}  // namespace screens::overlayReminder
