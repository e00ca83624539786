/*
 * Builds the reminder settings screen and turns what the user does into changes of one shared
 * State. An edit icon raises the dim layer and opens a popup, whose callbacks write into `pending`
 * and refresh the texts from it; save() then checks `pending` and hands it on for storing.
 * create() must run before the other handlers, which work on the state it makes. Callbacks that
 * may fire late hold a weak pointer to that state and do nothing once it is gone.
 */
#include "screens/overlayReminder/overlay_reminder.h"

#include "services/ui/clear_popup.h"

#include <fmt/format.h>

namespace screens::overlayReminder {

const char* popupName(OpenPopup popup) {
    switch (popup) {
        case OpenPopup::Time: return "time";
        case OpenPopup::Frequency: return "frequency";
        case OpenPopup::Categories: return "categories";
        case OpenPopup::None: break;
    }
    return "none";
}

// The order matters: the switch and the chooser are built from the pending settings, the scroll
// area starts where the bar ends, and the texts are filled last, once their objects exist.
void OverlayReminder::create(const engine::SceneEvent&) {
    m_state = std::make_shared<State>();
    State& s = *m_state;
    engine::Runtime& rt = m_ctx.runtime;
    const engine::ContentArea& area = rt.content();
    s.pending = readPendingReminders(m_ctx.myModules.reminders, m_ctx.os.clock);

    s.main = view().add<engine::Group>();
    s.main->setName("reminder main");
    s.background = s.main->add<engine::Rect>(area.actualWidth, area.actualHeight);
    s.background->setName("reminder background");
    s.background->setPosition(area.centre().x, area.centre().y);

    std::weak_ptr<State> weak = m_state;
    auto guarded = [this, weak](void (OverlayReminder::*fn)()) {
        return [this, weak, fn] {
            if (weak.lock()) (this->*fn)();
        };
    };
    s.bar = buildReminderBar(m_ctx, *s.main, guarded(&OverlayReminder::goBack));

    // The scroll area takes what is left under the bar. With an origin y of -50, an actual height
    // of 1100 and a bar ending at 80, it is 970 high and ends at 1050, the content's lower edge.
    engine::widgets::ScrollViewOptions so;
    so.left = area.originX;
    so.top = s.bar.bottom;
    so.width = area.actualWidth;
    so.height = area.originY + area.actualHeight - s.bar.bottom;
    s.scroll = std::make_shared<engine::widgets::ScrollView>(rt, so);
    s.scroll->setName("reminder scroll");
    // Under the bar, so that the bar's shadow falls on the content.
    s.main->insert(static_cast<std::size_t>(s.main->indexOf(*s.bar.group)), s.scroll);

    BlockActions actions;
    actions.switchReleased = guarded(&OverlayReminder::switchReleased);
    actions.editTime = [this, weak] {
        if (!weak.lock()) return;
        dim(true);
        m_state->timePicker->open(m_state->pending.time);
    };
    actions.editFrequency = [this, weak] {
        if (!weak.lock()) return;
        dim(true);
        m_state->frequencyList->open(m_state->pending.frequency);
    };
    actions.editCategories = [this, weak] {
        if (!weak.lock()) return;
        dim(true);
        m_state->chooser->open();
    };
    actions.save = [this, weak] {
        if (weak.lock()) save(SaveEntry::Button);
    };
    s.blocks = buildReminderBlocks(m_ctx, *s.scroll, s.pending.blocked, std::move(actions));

    // The dim layer of every popup: over the whole screen, bar included, swallowing touches. It
    // lives in the main group, which is drawn once as a picture while a popup is open: a popup's
    // own dim, blended afresh each frame over a 1080 x 1920 screen, cost 9 ms a frame.
    s.dim = s.main->add<engine::Rect>(area.actualWidth, area.actualHeight);
    s.dim->setName("reminder dim");
    s.dim->setPosition(area.centre().x, area.centre().y);
    s.dim->setFillColor(dimColour);
    s.dim->setVisible(false);
    s.dim->access().modal = true;  // a popup is open: the screen under it is not there for a screen reader
    // With the time picker or the chooser open, the touch is swallowed and nothing closes. The dim
    // itself goes away in the list's closed callback, not here.
    s.dim->setTouchListener([this, weak](engine::TouchEvent& e) {
        if (weak.lock() && e.phase == engine::TouchPhase::Ended && m_state->frequencyList->isOpen())
            m_state->frequencyList->close();
        return true;
    });
    s.dim->setTapListener([](engine::TapEvent&) { return true; });

    s.popups = view().add<engine::Group>();
    s.popups->setName("reminder popups");
    buildPopups();
    refreshLines();
    setSummary(s.blocks, categorySummary(s.pending.rows));
}

void OverlayReminder::buildPopups() {
    State& s = *m_state;
    std::weak_ptr<State> weak = m_state;
    // An empty value means the picker closed without a new time: the dim still has to go, but
    // `pending.time` stays.
    s.timePicker = TimePicker::create(m_ctx, *s.popups, [this, weak](std::optional<PendingTime> turned) {
        if (!weak.lock()) return;
        dim(false);
        if (!turned) return;
        m_state->pending.time = *turned;
        refreshLines();
    });
    // Choice and closing arrive separately, so the dim is dropped in the second callback, which
    // also serves a list closed with nothing chosen.
    s.frequencyList = FrequencyList::create(
        m_ctx, *s.popups,
        [this, weak](std::int64_t frequency) {
            if (!weak.lock()) return;
            m_state->pending.frequency = frequency;
            refreshLines();
        },
        [this, weak] {
            if (weak.lock()) dim(false);
        });
    // A tap changes `pending.rows` first and the chooser is then redrawn from them, so the state
    // stays the one source. The summary is refitted on closing, not at each tap.
    s.chooser = CategoryChooser::create(
        m_ctx, *s.popups, s.pending.rows,
        [this, weak](std::size_t index) {
            if (!weak.lock()) return;
            tapCategoryRow(m_state->pending.rows, index);
            m_state->chooser->refresh(m_state->pending.rows);
        },
        [this, weak] {
            if (!weak.lock()) return;
            dim(false);
            setSummary(m_state->blocks, categorySummary(m_state->pending.rows));
        },
        [this, weak](bool covering) {
            if (weak.lock()) m_state->main->setVisible(!covering);
        });
}

// The dim belongs to the main group and so is part of its picture; both switch together, and the
// group returns to ordinary drawing when the dim goes.
void OverlayReminder::dim(bool on) {
    State& s = *m_state;
    s.dim->setVisible(on);
    s.main->setComposited(on);
}

void OverlayReminder::refreshLines() {
    State& s = *m_state;
    s.blocks.timeLine->setText(timeLine(s.pending.time));
    s.blocks.frequencyLine->setText(std::string(frequencyLine(s.pending.frequency)));
}

// The `Will` phase resets what belongs to one visit and brings the colours up to date, then
// returns; the permission request and the back key wait for the later phase.
void OverlayReminder::show(const engine::SceneEvent& event) {
    State& s = *m_state;
    if (event.phase == engine::ScenePhase::Will) {
        s.cameFrom = m_ctx.runtime.scenes().previousName();
        s.leaving = false;
        // The theme may have changed on another screen since the last visit.
        const style::Colors& c = m_ctx.c;
        s.background->setFill(engine::Fill::radial({c.greenLight(), c.greenDark(), 0, 1, 0.25, 0.75, 1}));
        s.blocks.save->setFill(saveFill(c));
        updateHeight();
        return;
    }
    const auto api = m_ctx.os.permissions.androidApiLevel();
    if (m_ctx.app.isAndroid() && api && *api >= services::notificationPermissionApiLevel)
        m_ctx.os.permissions.request(platform::postNotificationsPermission, platform::PermissionUrgency::Low);
    std::weak_ptr<State> weak = m_state;
    m_ctx.runtime.timers().performWithDelay(
        backKeyDelayMs,
        [this, weak](const engine::TimerEvent&) {
            // Still the current screen: a visit cut short leaves the key off.
            if (weak.lock() && m_ctx.runtime.scenes().currentName() == sceneName()) m_state->backEnabled = true;
        },
        1, lifetime());
}

// The key stays on during the way out, when `leaving` already turns further presses away.
void OverlayReminder::hide(const engine::SceneEvent& event) {
    if (event.phase == engine::ScenePhase::Did) m_state->backEnabled = false;
}

void OverlayReminder::updateHeight() {
    if (!m_state) return;
    State& s = *m_state;
    s.scroll->setScrollHeight(s.blocks.layout.scrollHeight());
    s.chooser->updateHeight();
    s.scroll->setContentOffset(0);
}

// A press counts when the key is on, callClearPopup() has not dealt with it and no departure is
// under way. `leaving` is set before the wait, so a second press within the 200 ms starts no
// second timer.
void OverlayReminder::onBackListener() {
    if (!m_state || !m_state->backEnabled) return;
    if (services::ui::callClearPopup(m_ctx.myModules.clearPopup)) return;
    State& s = *m_state;
    if (s.leaving) return;
    s.leaving = true;
    std::weak_ptr<State> weak = m_state;
    m_ctx.runtime.timers().performWithDelay(
        backKeyLeaveMs,
        [this, weak](const engine::TimerEvent&) {
            if (weak.lock()) goBack();
        },
        1, lifetime());
}

// The bar's arrow comes here directly, without passing onBackListener(), so `leaving` is set here
// too.
void OverlayReminder::goBack() {
    State& s = *m_state;
    s.leaving = true;
    const std::string target = s.cameFrom.empty() ? std::string(services::homeScene) : s.cameFrom;
    m_ctx.runtime.scenes().gotoScene(target, sceneFadeMs);
}

// The switch does not toggle itself, so isOn() still gives the state from before the release: on
// means reminders are blocked and the user wants them back.
void OverlayReminder::switchReleased() {
    State& s = *m_state;
    if (s.blocks.blockSwitch->isOn()) {
        // Unblocked without the permission nothing would ever arrive: ask for it, as "SALVA"
        // does, and leave the reminders off.
        if (lacksNotificationPermission(m_ctx.os.permissions)) {
            alert(permissionAlertTitle, permissionAlertMessage);
            return;
        }
        // These change before save() runs, so save() finds the switch off and skips its own
        // unblocking step.
        s.blocks.blockSwitch->setOn(false);
        s.pending.blocked = false;
        m_ctx.myModules.reminders.notifStatus = 1;
        save(SaveEntry::Switch);
        return;
    }
    // One question at a time.
    if (s.askingToBlock) return;
    s.askingToBlock = true;
    std::weak_ptr<State> weak = m_state;
    // Any answer clears the flag, so the question can come up again; button 1 blocks, and other
    // answers leave the switch and the settings as they were.
    m_ctx.os.alerts.show({blockAlertTitle, blockAlertMessage, {"OK", "ANNULLA"}}, [this, weak](int button) {
        if (!weak.lock()) return;
        m_state->askingToBlock = false;
        if (button == 1) block();
    });
}

// Does not go through checkSave(), so a missing category or permission cannot hold up blocking.
void OverlayReminder::block() {
    State& s = *m_state;
    s.blocks.blockSwitch->setOn(true);
    s.pending.blocked = true;
    blockReminders(m_ctx);
}

// Either refusal shows its alert and returns before the switch, the note or the stored settings
// are touched.
void OverlayReminder::save(SaveEntry entry) {
    State& s = *m_state;
    switch (checkSave(m_ctx, s.pending, entry)) {
        case SaveOutcome::PermissionMissing: alert(permissionAlertTitle, permissionAlertMessage); return;
        case SaveOutcome::NoCategory: alert(noCategoryAlertTitle, noCategoryAlertMessage); return;
        case SaveOutcome::Saved: break;
    }
    // Saving with the button also lifts a block. `pending.blocked` must be cleared before
    // storeAndRestart(), which is given `pending`.
    if (s.blocks.blockSwitch->isOn()) {
        s.blocks.blockSwitch->setOn(false);
        s.pending.blocked = false;
    }
    s.blocks.note->show();
    storeAndRestart(m_ctx, s.pending);
}

void OverlayReminder::alert(const char* title, const char* message) {
    m_ctx.os.alerts.show({title, message, {"OK"}}, [](int) {});
}

// Without a state no popup can be open, so this can be asked before create().
OpenPopup OverlayReminder::openPopup() const {
    if (!m_state) return OpenPopup::None;
    if (m_state->timePicker->isOpen()) return OpenPopup::Time;
    if (m_state->frequencyList->isOpen()) return OpenPopup::Frequency;
    if (m_state->chooser->isOpen()) return OpenPopup::Categories;
    return OpenPopup::None;
}

void OverlayReminder::dumpScreen(engine::ScreenDump& dump) const {
    if (!m_state) return;
    const State& s = *m_state;
    dump.add("blocked", s.blocks.blockSwitch->isOn() ? "true" : "false");
    dump.add("pendingTime", scheduleText(s.pending.time));
    dump.add("timeLine", s.blocks.timeLine->text());
    dump.add("pendingFrequency", std::to_string(s.pending.frequency));
    dump.add("frequencyLine", s.blocks.frequencyLine->text());
    dump.add("selected", fmt::format("{}", fmt::join(selectedValues(s.pending.rows), ",")));
    dump.add("summary", s.blocks.summary->text());
    dump.add("summarySize", fmt::format("{}", s.blocks.summary->size()));
    dump.add("popup", popupName(openPopup()));
    dump.add("backKey", s.backEnabled ? "on" : "off");
}

// The factory keeps a reference to `ctx`, so the context must live as long as the scene can still
// be created.
void registerOverlayReminder(services::Context& ctx) {
    ctx.runtime.scenes().registerScene(services::reminderScene, [&ctx] { return std::make_unique<OverlayReminder>(ctx); });
}

}  // namespace screens::overlayReminder
