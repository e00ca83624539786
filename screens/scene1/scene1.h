#pragma once
// The home screen `scene1`: the app bar titled "Velmora" with its menu, the theme and reminder
// buttons; below it the list of the catalogue's entries with its scroll thumb; the theme panel.
//
// Stacking, bottom to top: the group of the bar and the list, the theme panel, the overlay layer
// (the menu's catcher), the menu layer.

#include "services/context.h"
#include "engine/scene.h"
#include "platform/alerts.h"
#include "screens/common/scroll_thumb.h"
#include "screens/common/appbar.h"
#include "screens/scene1/category_list.h"
#include "screens/common/theme_picker.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace screens::scene1 {

inline constexpr double rowNavigationDelayMs = 60;
inline constexpr double sceneFadeMs = 200;
inline constexpr int contadorDeVersionLimit = 5;
inline constexpr int newBadgeBuilds = 4;  // the badge shows while the counter is below this

// The category names this release marks as new ("NUOVO!"): none.
const std::set<std::string>& newCategories();

class Scene1 final : public engine::Scene {
public:
    explicit Scene1(services::Context& ctx) : m_ctx(ctx) {}

    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;
    void onBackListener() override;
    void updateHeight() override;
    // theme, selected, themeOpen, menuOpen, menu, appeared, popup, exitQuestion, rows, offset.
    void dumpScreen(engine::ScreenDump& dump) const override;

    // What the screen holds, for the tests and the simulator's dumps.
    bool themeOpen() const { return m_state && m_state->themeOpen; }
    bool appeared() const { return m_state && m_state->appeared; }
    CategoryList& list() { return *m_state->rows; }
    appbar::NavigationBar& bar() { return *m_state->bar; }
    const std::shared_ptr<engine::widgets::ScrollView>& scrollView() const { return m_state->scroll; }
    ScrollThumb& thumb() { return *m_state->thumb; }
    screens::ThemePicker& themePicker() { return *m_state->picker; }

    void openThemePanel();

private:
    struct State {
        bool themeOpen = false;
        bool appeared = false;
        bool exitQuestion = false;
        std::shared_ptr<engine::Group> main, themeGroup, overlay;
        appbar::MenuLayer menu;
        std::shared_ptr<appbar::NavigationBar> bar;
        std::shared_ptr<PressableList> list;
        std::shared_ptr<engine::widgets::ScrollView> scroll;
        std::unique_ptr<CategoryList> rows;
        std::shared_ptr<ScrollThumb> thumb;
        std::shared_ptr<screens::ThemePicker> picker;
    };

    void buildBar();
    void buildList(bool showBadges);
    void pressRow(HomeRow& row);
    void recolorRows();
    void askToLeave();
    bool countBuild();

    services::Context& m_ctx;
    // Timers and tweens reach the screen through weak references to this.
    std::shared_ptr<State> m_state;
};

// Registers `scene1` with the scene manager.
void registerScene1(services::Context& ctx);

}  // namespace screens::scene1
