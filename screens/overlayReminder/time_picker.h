#pragma once
// The time picker: a panel with three wheels (hours "01"…"12", minutes "00"…"55", "AM"/"PM"),
// a ":" between hours and minutes and a close icon at the top right. It shows and hides at once,
// over the screen's dim layer (the screen's own, see overlay_reminder.h). Closing it (icon or back key, through `clearPopup`) hands the
// selected time to the screen only when a wheel was turned since it opened.

#include "engine/widgets/picker_wheel.h"
#include "screens/common/icon_button.h"
#include "screens/common/popup.h"
#include "screens/overlayReminder/reminder_time.h"
#include "services/context.h"

#include <functional>
#include <memory>
#include <optional>

namespace screens::overlayReminder {

class TimePicker {
public:
    using Closed = std::function<void(std::optional<PendingTime> turned)>;
    // Builds the panel, hidden, into `layer` (which spans the whole screen).
    static std::shared_ptr<TimePicker> create(services::Context& ctx, engine::Group& layer, Closed onClosed);

    void open(const PendingTime& pending);
    void close();
    bool isOpen() const { return m_popup->isOpen(); }
    engine::widgets::PickerWheel& wheel() { return *m_wheel; }
    const std::shared_ptr<engine::Group>& group() const { return m_group; }

private:
    explicit TimePicker(Closed onClosed) : m_onClosed(std::move(onClosed)) {}
    void closed();

    Closed m_onClosed;
    std::shared_ptr<engine::Group> m_group;
    std::shared_ptr<engine::widgets::PickerWheel> m_wheel;
    std::shared_ptr<IconButton> m_close;
    std::shared_ptr<Popup> m_popup;
};

}  // namespace screens::overlayReminder
