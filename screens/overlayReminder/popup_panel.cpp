/*
 * Creates a named popup group with its panel and returns it hidden, ready for the caller to add
 * content above the panel.
 */
#include "screens/overlayReminder/popup_panel.h"

#include "engine/shapes.h"
#include "style/colors.h"

namespace screens::overlayReminder {

std::shared_ptr<engine::Group> addPopupPanel(engine::Group& layer, engine::Point centre, const PopupBox& box,
                                             const std::string& groupName, const std::string& panelName) {
    auto group = layer.add<engine::Group>();
    group->setName(groupName);
    group->setVisible(false);
    auto panel = group->add<engine::RoundedRect>(box.width, box.height, 14);
    panel->setName(panelName);
    panel->setPosition(centre.x, centre.y);
    panel->setFillColor(style::Colors::colorGrayLight1);
    // Without this, a release beside the rows would fall through to the dim layer and close the
    // frequency list.
    panel->setTouchListener([](engine::TouchEvent&) { return true; });
    return group;
}

}  // namespace screens::overlayReminder
