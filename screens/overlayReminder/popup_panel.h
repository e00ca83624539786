#pragma once
// The frame of the screen's small popups (the time picker, the frequency list): a group hidden
// until opened, holding a light rounded panel in the middle of the screen that takes every touch
// on it, so nothing under it reacts.

#include "engine/geometry.h"
#include "engine/group.h"
#include "screens/overlayReminder/reminder_layout.h"

#include <memory>
#include <string>

namespace screens::overlayReminder {

std::shared_ptr<engine::Group> addPopupPanel(engine::Group& layer, engine::Point centre, const PopupBox& box,
                                             const std::string& groupName, const std::string& panelName);

}  // namespace screens::overlayReminder
