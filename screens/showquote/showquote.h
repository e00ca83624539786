#pragma once
// The quote viewer `showquote`: one quote at a time from the favourites, all quotes or one
// category, on a square card between the app bar and the action icons.
//
// Layers, bottom to top: the base (backdrop, action icons, the author and copy notices, the
// position indicator, the app bar), the card, the share choice, the previous/next arrows, the
// background picker, the save notice, the first-run hint, the app bar's menu layers.
//
// The scene is built once per run and keeps its state; entering again from the reminder screen
// changes nothing.

#include "screens/common/notice.h"
#include "screens/showquote/action_icons.h"
#include "screens/showquote/background_picker.h"
#include "screens/showquote/quote_card.h"
#include "screens/showquote/quote_source.h"
#include "screens/showquote/share_choice.h"
#include "screens/showquote/viewer_layout.h"
#include "screens/common/appbar.h"
#include "services/context.h"

#include "engine/scene.h"
#include "engine/shapes.h"
#include "engine/text.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace screens::showquote {

inline constexpr double sceneFadeMs = 200;
inline constexpr double backArmDelayMs = 100;
inline constexpr const char* oopsTitle = "Oops...";
inline constexpr const char* oopsMessage = "Qualcosa è andato storto. Per favore riprova più tardi.";
inline constexpr const char* favouritesHint = "Aggiungi alcune frasi ai preferiti per vederle qui.";
inline constexpr const char* authorRemoved = "Autore rimosso";
inline constexpr const char* authorAdded = "Autore aggiunto";
inline constexpr const char* copiedNotice = "Frase copiata";
inline constexpr const char* savedNotice = "Immagine salvata nella galleria";
inline constexpr const char* downloadedNotice = "Immagine scaricata";
inline constexpr const char* saveFailedNotice = "Impossibile salvare l'immagine";
inline constexpr double indicatorSize = 30;

class Showquote final : public engine::Scene {
public:
    // Everything the viewer holds; timers and tweens reach it through weak references.
    struct State {
        QuoteSource source;
        std::optional<std::string> returnScene;
        bool permiteIrAtras = false;
        bool appeared = false;
        bool hintShown = false;
        std::string title;

        CardGeometry geometry;
        ActionLayout actions;
        std::shared_ptr<engine::Group> base, cardLayer, shareLayer, arrowLayer, pickerLayer, saveLayer, hintLayer,
            overlay;
        appbar::MenuLayer menu;
        std::shared_ptr<appbar::NavigationBar> bar;
        std::shared_ptr<engine::Rect> backdrop;
        std::shared_ptr<engine::Text> indicator;
        std::unique_ptr<QuoteCard> card;
        std::unique_ptr<ActionIcons> icons;
        std::unique_ptr<ShareChoice> share;
        std::shared_ptr<BackgroundPicker> picker;
        std::shared_ptr<Notice> authorNotice, copyNotice, saveNotice;
        std::shared_ptr<engine::Group> hint;

        explicit State(services::Context& ctx) : source(ctx) {}
    };

    explicit Showquote(services::Context& ctx) : m_ctx(ctx) {}

    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;
    void hide(const engine::SceneEvent& event) override;
    void onBackListener() override;
    // Left and right step through the quotes, as the arrows do, while no panel is open.
    bool onKey(const engine::KeyEvent& key) override;
    void dumpScreen(engine::ScreenDump& dump) const override;

    // The operations the action icons call (each only while the set holds quotes).
    void step(Request request);
    void toggleAuthor();
    void nextFont();
    void goBack();
    void pressShare();
    void shareAsText();
    void shareAsPicture();
    void copyQuote();
    void saveToGallery();
    void openPicker();
    void myTransition(std::optional<int> argument = std::nullopt);
    bool hasQuotes() const { return m_state->source.state().total > 0; }

    const State& state() const { return *m_state; }
    State& state() { return *m_state; }

private:
    void buildScreen();
    void buildBar();
    void buildActions();
    void buildNotices();
    void placeNotice(Notice& notice, NoticeHome home);
    void showNotice(Notice& notice, NoticeHome home);
    void enter(const services::SceneParams* params);
    void presentQuote(const LoadResult& result);
    void setTitle(const std::string& title);
    void refillBackdrop();
    void notificationLaunch();
    void ratePromptOnCreate();
    void say(const std::string& line) const { m_ctx.log("showquote: " + line); }

    services::Context& m_ctx;
    std::shared_ptr<State> m_state;
};

// Registers `showquote` with the scene manager.
void registerShowquote(services::Context& ctx);

}  // namespace screens::showquote
