#pragma once
// The search screen `search`: the app bar with the text field, and below it a list that shows
// the search hints, one page of up to 20 matching quotes with page controls, or the no-results
// message. A result opens the viewer on that quote; the back arrow and the back key return home.
// The scene is built once and keeps its state (results, page, selected row, query) between visits.
//
// Stacking, bottom to top: the theme's radial background, the list with its thumb and shadow
// strip, the app bar with the field, the menu layer.

#include "engine/scene.h"
#include "engine/shapes.h"
#include "engine/widgets/scroll_view.h"
#include "screens/common/pressable_list.h"
#include "screens/common/scroll_thumb.h"
#include "screens/search/page_controls.h"
#include "screens/search/result_rows.h"
#include "screens/search/search_bar.h"
#include "services/context.h"
#include "services/search_statements.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace screens::search {

inline constexpr double fieldEventDelayMs = 10;
inline constexpr double searchDelayMs = 50;
inline constexpr double openResultDelayMs = 60;
inline constexpr double backKeyDelayMs = 200;
inline constexpr double sceneFadeMs = 200;
inline constexpr double hintExtraHeight = 150;
inline constexpr double panelTop = 36;

// The screen's state, as the user would describe it.
struct SearchState {
    bool editing = false;  // set by the field's focus; cleared only by ending editing
    std::string query;     // the remembered query
    int count = 0;
    int pages = 0;
    int page = 1;
    bool newSearch = false;  // set by a submit: the next run starts at page 1
    bool hintMode = true;
    double hintHeight = 0;
    double resultHeight = 0;
};

class SearchScene final : public engine::Scene {
public:
    explicit SearchScene(services::Context& ctx) : m_ctx(ctx) {}

    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;
    void hide(const engine::SceneEvent& event) override;
    void onBackListener() override;
    void onSystemEvent(const engine::SystemEvent& event) override;
    void updateHeight() override;
    void dumpScreen(engine::ScreenDump& dump) const override;

    const SearchState& state() const { return m_state; }
    const ResultRows* rows() const { return m_rows.get(); }
    const std::shared_ptr<engine::widgets::TextField>& field() const { return m_bar.field; }
    std::shared_ptr<engine::widgets::ScrollView> list() const { return m_list ? m_list->view() : nullptr; }
    ScrollThumb* thumb() const { return m_list ? m_list->thumb().get() : nullptr; }

    // The screen's actions, as its controls run them.
    // A search run over the field's text; `page` from the page controls, else the current one.
    void runSearch();
    void runSearch(std::optional<int> page);
    void doneAction();
    void backAction();
    void endEditing();

private:
    void buildList();
    void onFieldEvent(const engine::widgets::TextFieldEvent& event);
    void enterHintMode();
    void leaveHintMode();
    void showNoResults(bool shown);
    void pressRow(std::size_t index, engine::PressControl& control);
    void pressPage(PageButton which);
    void applyResults(const std::vector<services::Quote>& quotes);
    void recolor();
    void delayed(double ms, std::function<void()> action);

    services::Context& m_ctx;
    SearchState m_state;
    bool m_arriving = false;  // from show "will" to show "did"

    std::shared_ptr<engine::Rect> m_background;
    std::shared_ptr<engine::Group> m_main, m_barGroup;
    appbar::MenuLayer m_menu;
    SearchBar m_bar;
    std::shared_ptr<PressableList> m_list;
    std::shared_ptr<engine::Rect> m_shadow;
    std::shared_ptr<engine::Group> m_noResults, m_hintPanel;
    std::unique_ptr<ResultRows> m_rows;
    std::unique_ptr<PageControls> m_pageControls;
    services::MatchCounter m_counter;  // a page turn does not count again
};

// Registers `search` with the scene manager.
void registerSearch(services::Context& ctx);

}  // namespace screens::search
