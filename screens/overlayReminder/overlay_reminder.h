#pragma once
// The reminder settings screen `overlayReminder`: its own top bar; over the theme's gradient a
// scroll area with the intro, the block switch, the categories, the time, the frequency and
// "SALVA"; and the three popups (time picker, frequency list, category chooser), one at a time,
// each over a dim layer and closed by the back key through `clearPopup`.
//
// Changes stay pending on the screen until "SALVA"; the screen is built once a run and keeps
// them between visits. Blocking reminders with the switch takes effect at once.
//
// Stacking, bottom to top: the main group (the background, the scroll area, the bar, the dim
// layer), the popups' layer. While a popup is open nothing in the main group moves, so it is
// drawn once as a picture.

#include "engine/scene.h"
#include "engine/shapes.h"
#include "screens/overlayReminder/category_chooser.h"
#include "screens/overlayReminder/frequency_list.h"
#include "screens/overlayReminder/pending_reminders.h"
#include "screens/overlayReminder/reminder_bar.h"
#include "screens/overlayReminder/reminder_blocks.h"
#include "screens/overlayReminder/reminder_save.h"
#include "screens/overlayReminder/time_picker.h"
#include "services/context.h"

#include <memory>
#include <string>

namespace screens::overlayReminder {

inline constexpr double sceneFadeMs = 200;
inline constexpr double backKeyDelayMs = 100;  // after the screen has fully appeared
inline constexpr double backKeyLeaveMs = 200;

inline constexpr engine::Color dimColour{0, 0, 0, 0.5};

inline constexpr const char* blockAlertTitle = "Notifiche :(";
inline constexpr const char* blockAlertMessage = "Conferma di voler interrompere le notifiche.";
inline constexpr const char* permissionAlertTitle = "Accesso alle notifiche richiesto";
inline constexpr const char* permissionAlertMessage =
    "Concedi l'accesso alle notifiche nelle Impostazioni. Successivamente, tocca di nuovo questo pulsante.";
inline constexpr const char* noCategoryAlertTitle = "Non ci sono categorie";
inline constexpr const char* noCategoryAlertMessage = "Seleziona una o più categorie.";

enum class OpenPopup { None, Time, Frequency, Categories };
const char* popupName(OpenPopup popup);  // "none", "time", "frequency", "categories"

class OverlayReminder final : public engine::Scene {
public:
    explicit OverlayReminder(services::Context& ctx) : m_ctx(ctx) {}

    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;
    void hide(const engine::SceneEvent& event) override;
    void onBackListener() override;
    void updateHeight() override;
    void dumpScreen(engine::ScreenDump& dump) const override;

    // What the screen holds, for tests.
    const PendingReminders& pending() const { return m_state->pending; }
    OpenPopup openPopup() const;
    bool backKeyEnabled() const { return m_state && m_state->backEnabled; }
    const ReminderBlocks& blocks() const { return m_state->blocks; }
    engine::widgets::ScrollView& scroll() { return *m_state->scroll; }
    TimePicker& timePicker() { return *m_state->timePicker; }
    FrequencyList& frequencyList() { return *m_state->frequencyList; }
    CategoryChooser& chooser() { return *m_state->chooser; }

private:
    struct State {
        PendingReminders pending;
        std::string cameFrom;
        bool backEnabled = false;
        bool leaving = false;
        bool askingToBlock = false;
        std::shared_ptr<engine::Group> main;  // the background, the scroll area and the bar
        std::shared_ptr<engine::Rect> background, dim;
        std::shared_ptr<engine::widgets::ScrollView> scroll;
        ReminderBlocks blocks;
        ReminderBar bar;
        std::shared_ptr<engine::Group> popups;
        std::shared_ptr<TimePicker> timePicker;
        std::shared_ptr<FrequencyList> frequencyList;
        std::shared_ptr<CategoryChooser> chooser;
    };

    void buildPopups();
    // Shows or hides the dim layer, the main group drawn as one picture while it shows.
    void dim(bool on);
    void refreshLines();
    void goBack();
    void switchReleased();
    void block();
    void save(SaveEntry entry);
    void alert(const char* title, const char* message);

    services::Context& m_ctx;
    // Timers, tweens and alerts reach the screen through weak references to this.
    std::shared_ptr<State> m_state;
};

// Registers `overlayReminder` with the scene manager.
void registerOverlayReminder(services::Context& ctx);

}  // namespace screens::overlayReminder
