/*
 * Keeps a drawn alert in step with the alert queue. update() compares the queue's revision with
 * the last one drawn, and on a change rebuild() throws the old group away and lays out a new one.
 * Keys and button presses only answer the queue and never touch the picture, which follows at the
 * next update() that finds a new revision. The system layer's modal state is set in the same
 * rebuild, so it goes on and off with the alert.
 */
#include "simulator/system_ui/alert_panel.h"

#include "engine/press_control.h"
#include "engine/shapes.h"
#include "engine/text.h"

#include <algorithm>

namespace simulator {

namespace {
constexpr const char* titleFont = "Roboto-Medium.ttf";
constexpr const char* bodyFont = "Roboto-Regular.ttf";
constexpr double buttonHeight = 64;
const engine::Color accent{0.0, 0.47, 0.84, 1};
}  // namespace

AlertPanel::AlertPanel(engine::Runtime& runtime, platform::AlertQueue& alerts) : m_runtime(runtime), m_alerts(alerts) {
    m_keys = runtime.addKeyListener([this](const engine::KeyEvent& key) { return onKey(key); });
}

// The key listener and the button handlers hold `this`, so both the listener and the group must go
// with the panel. Modal is cleared in case an alert is still up, or the stage would stay blocked.
AlertPanel::~AlertPanel() {
    m_runtime.removeListener(m_keys);
    if (m_group) m_group->removeSelf();
    m_runtime.stage().setSystemModal(false);
}

// Returning true consumes the key. With an alert up that holds for every key and phase, but only a
// key going down acts; with none, all keys pass on to the app.
bool AlertPanel::onKey(const engine::KeyEvent& key) {
    if (!m_alerts.shown()) return false;
    if (key.phase != engine::KeyPhase::Down) return true;
    if (key.keyName == "back") m_alerts.dismiss();
    else if (key.keyName == "enter") m_alerts.press(static_cast<int>(m_alerts.shown()->buttons.size()));
    else if (key.keyName.size() == 1 && key.keyName[0] >= '1' && key.keyName[0] <= '3') m_alerts.press(key.keyName[0] - '0');
    return true;  // the app under the alert sees no key
}

void AlertPanel::update() {
    if (m_alerts.revision() == m_revision) return;
    m_revision = m_alerts.revision();
    rebuild();
}

void AlertPanel::rebuild() {
    if (m_group) m_group->removeSelf();
    m_group.reset();
    const auto* alert = m_alerts.shown();
    // Set before the early return, so that an alert that has gone also lifts the block on touches.
    m_runtime.stage().setSystemModal(alert != nullptr);
    if (!alert) return;

    const auto& area = m_runtime.content();
    const auto centre = area.centre();
    m_group = m_runtime.stage().systemLayer().add<engine::Group>();
    m_group->setName("alert");
    // Said as it appears; nothing of the app under it is there for a screen reader.
    m_group->access().role = engine::AccessRole::Alert;
    m_group->access().label = alert->message.empty() ? alert->title : alert->title + ". " + alert->message;
    m_group->access().modal = true;

    auto dim = m_group->add<engine::Rect>(area.actualWidth, area.actualHeight);
    dim->setFillColor({0, 0, 0, 0.45});
    dim->setPosition(centre.x, centre.y);
    // Swallows touches that miss the buttons: a tap beside the panel does not close the alert.
    dim->setTouchListener([](engine::TouchEvent&) { return true; });

    // 82% of the screen's width, at most 560: a width of 600 gives 492, while 720 would give 590.4
    // and is cut to 560.
    const double width = std::min(0.82 * area.actualWidth, 560.0);
    const double pad = 32;
    auto fonts = m_runtime.fontLibrary();
    // Both texts are made before the panel because its height depends on how they wrap. They are
    // inserted after it, to stand in front.
    auto title = std::make_shared<engine::Text>(
        fonts, engine::TextOptions(alert->title, titleFont, 30).wrap(width - 2 * pad).colored({0.1, 0.1, 0.1, 1}));
    auto message = std::make_shared<engine::Text>(
        fonts, engine::TextOptions(alert->message, bodyFont, 24).wrap(width - 2 * pad).colored({0.3, 0.3, 0.3, 1}));
    const double messageHeight = alert->message.empty() ? 0 : message->height() + 16;
    // With a title 36 high and a message 58 high this is 32 + 36 + 74 + 24 + 64 + 8 = 238. Without
    // a message the 74 drops out, leaving 164.
    const double height = pad + title->height() + messageHeight + 24 + buttonHeight + 8;
    const double top = centre.y - height / 2;

    auto panel = m_group->add<engine::RoundedRect>(width, height, 14);
    panel->setFillColor({0.98, 0.98, 0.98, 1});
    panel->setPosition(centre.x, centre.y);
    panel->setName("alertPanel");

    title->setAnchor(0, 0);
    title->setPosition(centre.x - width / 2 + pad, top + pad);
    title->setName("alertTitle");
    m_group->insert(title);
    if (!alert->message.empty()) {
        message->setAnchor(0, 0);
        message->setPosition(centre.x - width / 2 + pad, top + pad + title->height() + 16);
        message->setName("alertMessage");
        m_group->insert(message);
    }

    // Buttons side by side at the bottom right, the last (the usual confirming one) rightmost.
    double right = centre.x + width / 2 - 16;
    const double buttonY = top + height - 8 - buttonHeight / 2;
    // Runs from the last button to the first, since the row is filled from the right. `i` is the
    // number that press() takes; the button's text is at i - 1.
    for (int i = static_cast<int>(alert->buttons.size()); i >= 1; --i) {
        auto label = std::make_shared<engine::Text>(
            fonts, engine::TextOptions(alert->buttons[static_cast<std::size_t>(i - 1)], titleFont, 24).colored(accent));
        // The label has 20 of room on each side, and a short one still gets 96: a label 80 wide
        // makes a button of 120.
        const double buttonWidth = std::max(96.0, label->width() + 40);
        auto hit = m_group->add<engine::RoundedRect>(buttonWidth, buttonHeight - 8, 8);
        hit->setFillColor({0, 0.47, 0.84, 0.001});
        hit->setPosition(right - buttonWidth / 2, buttonY);
        hit->setName("alertButton" + std::to_string(i));
        hit->access().role = engine::AccessRole::Button;
        hit->access().label = alert->buttons[static_cast<std::size_t>(i - 1)];
        label->setPosition(hit->x(), hit->y());
        // Lets a touch on the words reach the button shape beneath, which holds the press handler.
        label->setHitTestable(false);
        m_group->insert(label);
        engine::PressOptions press;
        press.onPress = [](engine::DisplayObject& o) {
            if (auto* r = dynamic_cast<engine::RoundedRect*>(&o)) r->setFillColor({0, 0.47, 0.84, 0.12});
        };
        press.onAbandon = [](engine::DisplayObject& o) {
            if (auto* r = dynamic_cast<engine::RoundedRect*>(&o)) r->setFillColor({0, 0.47, 0.84, 0.001});
        };
        press.onRelease = [this, i](engine::PressControl&) { m_alerts.press(i); };
        engine::PressControl::attach(*hit, std::move(press));
        right -= buttonWidth + 8;
    }
}

}  // namespace simulator
