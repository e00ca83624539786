#pragma once
// A page that shows every widget at work, for the simulator's demo scene: a list of 40 rows that
// scrolls with momentum (a row pressed without scrolling lights up), a text field, an on/off
// switch and a time picker (hours 1-12, minutes 00-59, AM/PM). A status line under the title says
// what the last action did. Laid out in the visible content area of the runtime's device.

#include "engine/group.h"
#include "engine/runtime.h"
#include "engine/text.h"
#include "engine/widgets/picker_wheel.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/switch.h"
#include "engine/widgets/text_field.h"

#include <memory>

namespace engine::widgets {

struct WidgetDemo {
    std::shared_ptr<ScrollView> list;
    std::shared_ptr<TextField> field;
    std::shared_ptr<Switch> toggle;
    std::shared_ptr<PickerWheel> picker;
    std::shared_ptr<Text> status;
};

WidgetDemo buildWidgetDemo(Runtime& runtime, Group& parent);

}  // namespace engine::widgets
