/*
 * Shows a popup of frequency choices that behaves like a group of radio buttons. open() marks the
 * row matching the pending value, and a release moves the mark, reports the chosen value and
 * closes the popup after a short delay. The zones, the mark pairs and the service's text and value
 * tables share one row index, so their order must agree.
 */
#include "screens/overlayReminder/frequency_list.h"

#include "engine/press_control.h"
#include "engine/shapes.h"
#include "screens/overlayReminder/pending_reminders.h"
#include "screens/overlayReminder/popup_panel.h"
#include "screens/overlayReminder/reminder_layout.h"
#include "services/reminder_schedule.h"

namespace screens::overlayReminder {
namespace {

constexpr double markSize = 36;
constexpr double markLeft = 24;
constexpr double textLeft = 80;
const engine::Color ink{0.13, 0.13, 0.13, 1};
const engine::Color markInk{0.13, 0.13, 0.13, 0.8};

const char* markImage(bool on) {
    return on ? "assets/icon-font/radio_button_checked.png" : "assets/icon-font/radio_button_unchecked.png";
}

}  // namespace

std::shared_ptr<FrequencyList> FrequencyList::create(services::Context& ctx, engine::Group& layer, Chosen onChosen,
                                                     std::function<void()> onClosed) {
    engine::Runtime& rt = ctx.runtime;
    const engine::ContentArea& area = rt.content();
    std::shared_ptr<FrequencyList> list(new FrequencyList(rt, std::move(onChosen)));
    const PopupBox box = frequencyBox(area.actualWidth, services::frequencyCount);
    const engine::Point centre = area.centre();
    const double left = centre.x - box.width / 2, top = centre.y - box.height / 2;

    list->m_group = addPopupPanel(layer, centre, box, "frequency list", "frequency panel");
    engine::Group& g = *list->m_group;

    std::weak_ptr<FrequencyList> weak = list;
    for (std::size_t i = 0; i < services::frequencyCount; ++i) {
        // Adding 0.5 gives the row's centre: row 0 lies half a row height below the padding, row 2
        // two and a half.
        const double y = top + frequencyPadding + frequencyRowHeight * (static_cast<double>(i) + 0.5);
        auto zone = g.add<engine::Rect>(box.width, frequencyRowHeight);
        zone->setName("frequency " + std::to_string(i + 1));
        zone->setPosition(centre.x, y);
        // The zone is fully transparent, so it has to be marked hit-testable to go on receiving
        // presses.
        zone->setAlpha(0);
        zone->setHitTestable(true);
        zone->access().role = engine::AccessRole::ListItem;
        zone->access().label = services::frecuencyItemTexts[i];
        list->m_zones.push_back(zone);

        auto markFor = [&](bool on) {
            auto mark = g.add<engine::Image>(markImage(on), markSize, markSize);
            mark->setName(std::string(on ? "frequency marker " : "frequency mark ") + std::to_string(i + 1));
            mark->setPosition(left + markLeft + markSize / 2, y);
            mark->setTint(markInk);
            // Every row starts with its empty mark showing; open() sets the real choice through
            // mark().
            mark->setVisible(!on);
            return mark;
        };
        list->m_marks.emplace_back(markFor(true), markFor(false));

        auto text = g.add<engine::Text>(rt.fontLibrary(),
                                        engine::TextOptions(std::string(services::frecuencyItemTexts[i]),
                                                            style::Fonts::regText, style::Fonts::fontSizeBody1 + 4)
                                            .colored(ink));
        text->setAnchor(0, 0.5);
        text->setPosition(left + textLeft, y);

        engine::PressOptions press;
        press.releaseDistance = frequencyRowHeight;
        // Holds the list weakly, so a release that arrives after the list is gone does nothing.
        press.onRelease = [weak, i](engine::PressControl&) {
            if (auto self = weak.lock()) self->released(i);
        };
        engine::PressControl::attach(*zone, std::move(press));
    }

    PopupOptions po;
    po.afterClose = AfterClose::Hide;
    po.onClosed = std::move(onClosed);
    list->m_popup = Popup::create(rt, ctx.myModules, list->m_group, std::move(po));
    return list;
}

// Sets every row rather than just the old and new ones, so at most one is marked whatever the
// earlier state. An index past the end would leave all rows unmarked.
void FrequencyList::mark(std::size_t row) {
    m_marked = row;
    for (std::size_t i = 0; i < m_marks.size(); ++i) {
        m_marks[i].first->setVisible(i == row);
        m_marks[i].second->setVisible(i != row);
        m_zones[i]->access().selected = i == row;
    }
}

// A pending value that matches no row marks the last one. The counter is raised on each opening so
// that close timers from an earlier opening can be recognised.
void FrequencyList::open(std::int64_t pending) {
    ++m_opening;
    mark(frequencyIndex(pending).value_or(services::frequencyCount - 1));
    m_popup->open();
}

// Releases are ignored unless the popup is open. The mark moves before the callback runs, and the
// delay leaves the new mark visible for a moment.
void FrequencyList::released(std::size_t row) {
    if (!isOpen()) return;
    mark(row);
    if (m_onChosen) m_onChosen(services::frecuencyValues[row]);
    std::weak_ptr<FrequencyList> weak = weak_from_this();
    // The timer remembers the opening it belongs to. If the list is closed and reopened during the
    // delay, the timer holds, say, 4 while m_opening is 5, and the new opening stays up.
    const unsigned opening = m_opening;
    m_runtime.timers().performWithDelay(frequencyCloseDelayMs, [weak, opening](const engine::TimerEvent&) {
        auto self = weak.lock();
        if (self && self->m_opening == opening) self->close();
    });
}

}  // namespace screens::overlayReminder
