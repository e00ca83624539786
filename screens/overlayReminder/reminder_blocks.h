#pragma once
// The six blocks of the scroll area, top to bottom: the intro, "Blocca le notifiche" with its
// switch, "Categorie:" with its edit icon and the summary, "Tempo di notifica:" with its edit
// icon and the time line, "Frequenza di notifica" with its edit icon and the frequency line, and
// "SALVA" (with the note "Notifiche aggiornate" above it).
//
// Controls hand a touch that moves more than 10 px vertically to the scroll area. Each edit
// icon then ignores touches for 500 ms after a tap, "SALVA" for 1,000 ms.

#include "engine/text.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/switch.h"
#include "screens/common/icon_button.h"
#include "screens/common/notice.h"
#include "screens/overlayReminder/reminder_layout.h"
#include "services/context.h"

#include <functional>
#include <memory>

namespace screens::overlayReminder {

inline constexpr const char* introText = "Imposta le tue notifiche per rimanere motivato e pensare positivo.";
inline constexpr const char* savedNote = "Notifiche aggiornate";
inline constexpr double editDeafMs = 500;
inline constexpr double saveDeafMs = 1000;

struct BlockActions {
    std::function<void()> switchReleased;
    std::function<void()> editCategories, editTime, editFrequency;
    std::function<void()> save;
};

struct ReminderBlocks {
    MainLayout layout;
    std::shared_ptr<engine::widgets::Switch> blockSwitch;
    std::shared_ptr<engine::Text> summary, timeLabel, timeLine, frequencyLine;
    std::shared_ptr<IconButton> editCategories, editTime, editFrequency;
    std::shared_ptr<engine::RoundedRect> save;  // the button's face
    std::shared_ptr<IconButton> saveButton;
    std::shared_ptr<Notice> note;
    double summarySize = lineSize;  // the size the summary was created with
};

// Builds the blocks into the view's content, the switch showing `blocked`.
ReminderBlocks buildReminderBlocks(services::Context& ctx, engine::widgets::ScrollView& view, bool blocked,
                                   BlockActions actions);

// Sets the summary's text at its first size, then shrinks it until it ends above the time label.
void setSummary(ReminderBlocks& blocks, const std::string& text);

// The button's fill: a radial gradient between the current theme's two button colours.
engine::Fill saveFill(const style::Colors& c);

}  // namespace screens::overlayReminder
