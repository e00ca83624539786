/*
 * Builds the time popup once, as a title, a three-column wheel, touch zones and a close icon in
 * one panel, and ties that panel to a Popup that shows and hides it. Opening turns the pending
 * time into wheel rows; when the popup reports that it has closed, the rows are turned back into a
 * time and handed to the owner's callback. The wheel itself holds the selection in between, so the
 * picker keeps no copy of the time.
 */
#include "screens/overlayReminder/time_picker.h"

#include "engine/shapes.h"
#include "engine/text.h"
#include "screens/overlayReminder/popup_panel.h"
#include "screens/overlayReminder/reminder_layout.h"

namespace screens::overlayReminder {
namespace {

constexpr double closeIconSize = 40;
constexpr double closeTouchSize = 72;
constexpr double wheelFontSize = 34;
const engine::Color ink{0.13, 0.13, 0.13, 1};

std::vector<std::string> labelsOf(const auto& array) { return {array.begin(), array.end()}; }

}  // namespace

std::shared_ptr<TimePicker> TimePicker::create(services::Context& ctx, engine::Group& layer, Closed onClosed) {
    engine::Runtime& rt = ctx.runtime;
    const engine::ContentArea& area = rt.content();
    // The constructor is private, so make_shared could not call it.
    std::shared_ptr<TimePicker> picker(new TimePicker(std::move(onClosed)));
    const PopupBox box = timePickerBox(area.actualWidth);
    const engine::Point centre = area.centre();
    const double left = centre.x - box.width / 2, top = centre.y - box.height / 2;

    picker->m_group = addPopupPanel(layer, centre, box, "time picker", "time picker panel");
    engine::Group& g = *picker->m_group;

    auto title = g.add<engine::Text>(rt.fontLibrary(),
                                     engine::TextOptions(std::string("Tempo di notifica") + ":", style::Fonts::medText,
                                                         style::Fonts::fontSizeBody1 + 4)
                                         .colored(ink));
    title->setAnchor(0, 0.5);
    title->setPosition(left + pickerPadding, top + pickerHeaderHeight / 2);

    engine::widgets::PickerWheelOptions wo;
    wo.width = box.width - 2 * pickerPadding;
    wo.rowHeight = pickerRowHeight;
    wo.visibleRows = pickerVisibleRows;
    wo.font = style::Fonts::regText;
    wo.fontSize = wheelFontSize;
    wo.textColor = ink;
    wo.background = style::Colors::colorGrayLight1;
    // A box 480 wide leaves the wheel 480 − 2 · 24 = 432 and each column 144. The colon and the
    // zones below are placed by this same width, so they stay in line with the columns.
    const double columnWidth = wo.width / 3;
    wo.columns = {{labelsOf(hourLabels()), 0, columnWidth},
                  {labelsOf(minuteLabels()), 0, columnWidth},
                  {labelsOf(periodLabels()), 0, columnWidth}};
    picker->m_wheel = g.add<engine::widgets::PickerWheel>(rt, wo);
    picker->m_wheel->setName("time wheels");
    const double wheelLeft = left + pickerPadding, wheelTop = top + pickerHeaderHeight;
    picker->m_wheel->setPosition(wheelLeft, wheelTop);

    auto colon = g.add<engine::Text>(rt.fontLibrary(),
                                     engine::TextOptions(":", style::Fonts::medText, wheelFontSize).colored(ink));
    colon->setName("time colon");
    colon->access().hidden = true;
    colon->setPosition(wheelLeft + columnWidth, wheelTop + picker->m_wheel->wheelHeight() / 2);

    // Named zones over the columns for scripts (`dump tree` gives where to drag); they take no
    // touch of their own, so a drag reaches the wheel under them.
    const char* names[] = {"wheelHour", "wheelMinute", "wheelPeriod"};
    const char* spoken[] = {"Ore", "Minuti", "AM o PM"};
    // A plain pointer is enough for the lambdas below because the zones and the wheel are children
    // of the same group; a zone kept elsewhere could outlive the wheel.
    engine::widgets::PickerWheel* wheel = picker->m_wheel.get();
    for (int i = 0; i < 3; ++i) {
        auto zone = g.add<engine::Rect>(columnWidth, picker->m_wheel->wheelHeight());
        zone->setName(names[i]);
        zone->setAnchor(0, 0);
        zone->setPosition(wheelLeft + columnWidth * i, wheelTop);
        zone->setAlpha(0);
        zone->setHitTestable(true);
        // Each column, for a screen reader and the arrow keys, is one value stepped a row at a time.
        const auto column = static_cast<std::size_t>(i);
        zone->access().role = engine::AccessRole::Adjustable;
        zone->access().label = spoken[i];
        zone->access().valueOf = [wheel, column] { return wheel->selectedLabel(column); };
        zone->access().adjust = [wheel, column](int step) { wheel->turn(column, step); };
    }

    std::weak_ptr<TimePicker> weak = picker;
    IconButtonOptions close;
    close.at = {left + box.width - closeTouchSize / 2, top + pickerHeaderHeight / 2};
    close.image = "assets/icon-font/close.png";
    close.iconName = "time picker close icon";
    close.iconWidth = close.iconHeight = closeIconSize;
    close.zoneName = "closeTime";
    close.zoneWidth = close.zoneHeight = closeTouchSize;
    close.label = "Chiudi";
    // A strong reference here would close a circle, from the picker to m_close to this action and
    // back, and the picker would never be freed. The same holds for onClosed below.
    close.action = [weak] {
        if (auto self = weak.lock()) self->close();
    };
    picker->m_close = IconButton::create(rt, g, std::move(close));
    if (auto icon = picker->m_close->icon()) icon->setTint(ink);

    PopupOptions po;
    po.afterClose = AfterClose::Hide;
    po.onClosed = [weak] {
        if (auto self = weak.lock()) self->closed();
    };
    picker->m_popup = Popup::create(rt, ctx.myModules, picker->m_group, std::move(po));
    return picker;
}

// A pending 7:08 PM opens at rows 6, 1 and 1: "07", "05", "PM". markShown has to follow the three
// setSelectedIndex calls, because wasTurned must tell of turns made since opening, not of this
// placing.
void TimePicker::open(const PendingTime& pending) {
    const WheelRows rows = wheelStart(pending);
    m_wheel->setSelectedIndex(0, rows.hour);
    m_wheel->setSelectedIndex(1, rows.minute);
    m_wheel->setSelectedIndex(2, rows.period);
    m_wheel->markShown();
    m_popup->open();
}

// Reports nothing itself: the result goes out through the popup's onClosed, the path that other
// ways of closing the popup share.
void TimePicker::close() { m_popup->close(); }

// The callback, if set, also runs when no wheel was turned, with an empty value. Reading the rows
// back in that case would change an untouched 7:08 into 7:05, the row it opened on.
void TimePicker::closed() {
    std::optional<PendingTime> turned;
    if (m_wheel->wasTurned())
        turned = timeFromWheels({m_wheel->selectedIndex(0), m_wheel->selectedIndex(1), m_wheel->selectedIndex(2)});
    if (m_onClosed) m_onClosed(turned);
}

}  // namespace screens::overlayReminder
