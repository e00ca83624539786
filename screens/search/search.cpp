/*
 * Runs the quote search: a text field in the bar, a list of result rows with page controls, and
 * panels for hints and for no results. Field events and the done button lead, after a short delay,
 * to runSearch(), which turns the text into a condition, counts the matches, reads one page and
 * passes it to applyResults(). The bar is rebuilt for each visit, while the list, the rows and
 * m_state stay, so results are still there on return. Hints and results share one scroll view, and
 * m_state.hintMode decides whose height it uses.
 */
#include "screens/search/search.h"

#include "screens/search/hint_panel.h"
#include "services/search_statements.h"
#include "services/text_helpers.h"

namespace screens::search {
namespace {

using engine::widgets::TextField;
using engine::widgets::TextFieldPhase;

constexpr double shadowStripHeight = 6;

engine::Fill backgroundFill(const style::Colors& c) {
    return engine::Fill::radial({c.greenLight(), c.greenDark(), 0, 1, 0.25, 0.75, 1});
}

}  // namespace

// Makes only the layers, from the background up to the menu; the bar and the list follow in
// show(), because the bar is built anew for each visit.
void SearchScene::create(const engine::SceneEvent&) {
    const engine::ContentArea& area = m_ctx.runtime.content();
    m_background = view().add<engine::Rect>(area.actualWidth, area.actualHeight);
    m_background->setName("search background");
    m_background->setAnchor(0, 0);
    m_background->setPosition(area.originX, area.originY);
    m_main = view().add<engine::Group>();
    m_main->setName("search");
    m_barGroup = view().add<engine::Group>();
    m_menu.group = view().add<engine::Group>();
}

// The first phase builds the bar and restores the screen from m_state before the fade; the second
// ends the arrival, during which the back key is ignored, and makes the text field visible.
void SearchScene::show(const engine::SceneEvent& event) {
    if (event.phase == engine::ScenePhase::Did) {
        m_arriving = false;
        if (m_bar.field) m_bar.field->setVisible(true);
        return;
    }
    m_arriving = true;
    // The stored query is put back into the new field, since hide() removed the old one. The bar
    // must exist before buildList, which reads its status bar height.
    m_bar = buildSearchBar(
        m_ctx, *m_barGroup, m_menu, [this] { backAction(); }, [this] { doneAction(); }, m_state.query);
    m_bar.field->addListener([this](const engine::widgets::TextFieldEvent& e) { onFieldEvent(e); });
    m_bar.searchIcon->setVisible(m_state.query.empty());
    if (!m_list) buildList();
    if (m_state.hintMode) enterHintMode();
    recolor();
    // The full-screen background shows only with no results; otherwise the rows bring their own
    // colours.
    m_background->setVisible(m_state.count == 0);
    updateHeight();
}

void SearchScene::hide(const engine::SceneEvent& event) {
    if (event.phase == engine::ScenePhase::Will) {
        m_bar.remove();
        return;
    }
    // Runs once the screen is gone. An empty search is reset to the hints for the next visit,
    // while a search with results keeps its rows, page and scroll position.
    if (m_state.count == 0 && m_list) {
        m_list->view()->setContentOffset(0);
        showNoResults(false);
        enterHintMode();
    }
}

// Called once, on the first show(), after the bar has been built. The list fills the space between
// the toolbar and the bottom of the content area.
void SearchScene::buildList() {
    engine::Runtime& rt = m_ctx.runtime;
    const engine::ContentArea& area = rt.content();
    const double top = area.originY + m_bar.bar->statusBarHeight + style::Fonts::toolBarHeight;

    PressableListOptions options;
    options.name = "search list";
    options.view.left = area.originX;
    options.view.top = top;
    options.view.width = area.actualWidth;
    options.view.height = area.originY + area.actualHeight - top;
    ScrollThumb::Options thumb;
    thumb.right = area.originX + area.actualWidth;
    thumb.lowestOnlyWhenTaller = true;
    options.thumb = thumb;
    m_list = PressableList::create(rt, *m_main, options);
    // Starting to scroll ends the typing, which releases the field's focus.
    m_list->view()->addListener([this](const engine::widgets::ScrollEvent& e) {
        if (e.phase == engine::widgets::ScrollPhase::Began && m_state.editing) endEditing();
    });

    // Added after the list, so the shadow strip lies over the rows that scroll under the bar.
    m_shadow = m_main->add<engine::Rect>(area.actualWidth, shadowStripHeight);
    m_shadow->setName("search shadow");
    m_shadow->setAnchor(0, 0);
    m_shadow->setPosition(area.originX, top);
    m_shadow->setFill(engine::Fill::linear({0, 0, 0, 0.5}, {0, 0, 0, 0}));
    m_shadow->setAlpha(0.5);

    m_noResults = buildNoResults(rt, m_list->view()->content(), area.actualWidth, panelTop);
    m_noResults->setVisible(false);
    m_rows = std::make_unique<ResultRows>(rt, m_list, [this](std::size_t i, engine::PressControl& c) { pressRow(i, c); });
}

void SearchScene::onFieldEvent(const engine::widgets::TextFieldEvent& event) {
    switch (event.phase) {
        case TextFieldPhase::FocusGained:
            // Existing results stay visible while the user types; the hints return only when there
            // are none.
            m_state.editing = true;
            if (m_bar.searchIcon) m_bar.searchIcon->setVisible(false);
            showNoResults(false);
            if (m_state.count == 0) enterHintMode();
            break;
        case TextFieldPhase::TextChanged:
            // The field is read when the delay ends, so the latest text wins. The text carried by
            // the event is the fallback if the bar has been removed by then.
            delayed(fieldEventDelayMs, [this, typed = event.text] { m_state.query = m_bar.field ? m_bar.field->text() : typed; });
            break;
        case TextFieldPhase::Submitted:
            endEditing();
            // newSearch is set inside the delayed action, right before the search that consumes
            // it, so this search starts at page 1.
            delayed(searchDelayMs, [this] {
                m_state.newSearch = true;
                runSearch();
            });
            break;
        case TextFieldPhase::FocusLost:
            // The icon returns only if the field holds nothing but blanks. Both pointers are
            // checked when the delay ends, because the bar may be gone by then.
            delayed(fieldEventDelayMs, [this] {
                if (m_bar.field && m_bar.searchIcon && services::trim(m_bar.field->text()).empty())
                    m_bar.searchIcon->setVisible(true);
            });
            break;
    }
}

// Clears the flag before releasing the focus, so anything reacting to the release already sees
// editing as over.
void SearchScene::endEditing() {
    m_state.editing = false;
    TextField::releaseFocus(m_ctx.runtime);
}

// Does the same as submitting from the keyboard, but first ends the editing only if it is under
// way.
void SearchScene::doneAction() {
    if (m_state.editing) endEditing();
    delayed(searchDelayMs, [this] {
        m_state.newSearch = true;
        runSearch();
    });
}

// Works in two steps: while typing, the first press only ends the editing, and the next one goes
// home.
void SearchScene::backAction() {
    if (m_state.editing) {
        endEditing();
        return;
    }
    m_ctx.runtime.scenes().gotoScene(services::homeScene, sceneFadeMs);
}

void SearchScene::onBackListener() {
    // A press while the screen is still fading in was meant for the one that is leaving.
    if (m_arriving) return;
    delayed(backKeyDelayMs, [this] {
        // A back key pressed as the screen was leaving acts no more once it has gone.
        if (m_ctx.runtime.scenes().currentName() == sceneName()) backAction();
    });
}

// Leaving, suspending or resuming the app ends the editing, so the field does not keep its focus
// across the change.
void SearchScene::onSystemEvent(const engine::SystemEvent& event) {
    using engine::SystemEventType;
    if (event.type == SystemEventType::ApplicationExit || event.type == SystemEventType::ApplicationResume ||
        event.type == SystemEventType::ApplicationSuspend)
        endEditing();
}

void SearchScene::updateHeight() {
    if (!m_list) return;
    // The scroll view and its thumb must get the same height. Results 900 high with a safe area of
    // 34 at the bottom give 934, which lets the last row scroll clear of that area.
    const double height =
        (m_state.hintMode ? m_state.hintHeight : m_state.resultHeight) + m_ctx.runtime.content().safeArea.bottom;
    m_list->view()->setScrollHeight(height);
    m_list->thumb()->setContentHeight(height);
    m_list->thumb()->setViewHeight(m_list->view()->viewHeight());
}

// Needs the list to exist. The panel is built on first use and afterwards only shown again.
void SearchScene::enterHintMode() {
    m_state.hintMode = true;
    if (!m_hintPanel) {
        engine::widgets::ScrollView& view = *m_list->view();
        // Taken once, from the content as it is before the hint panel joins it, and reused each
        // time the hints return.
        m_state.hintHeight = view.content().height() + hintExtraHeight;
        m_hintPanel = buildHintPanel(m_ctx.runtime, view.content(), view.viewWidth(), panelTop);
    }
    m_hintPanel->setVisible(true);
    updateHeight();
}

// Does not update the scroll height; the caller has to call updateHeight() once the result height
// is known.
void SearchScene::leaveHintMode() {
    m_state.hintMode = false;
    if (m_hintPanel) m_hintPanel->setVisible(false);
}

void SearchScene::showNoResults(bool shown) {
    if (m_noResults) m_noResults->setVisible(shown);
}

// Without a page, the search uses the one in m_state, unless newSearch sends it to page 1.
void SearchScene::runSearch() { runSearch(std::nullopt); }

void SearchScene::runSearch(std::optional<int> page) {
    // The field's text takes precedence; the stored query serves when the bar is not there. The
    // query that comes back with the condition replaces the stored one.
    const services::SearchQuery built = services::buildSearchQuery(m_bar.field ? m_bar.field->text() : m_state.query);
    m_state.query = built.query;
    // Text that yields no condition is handled as an empty result without touching the database:
    // the rows go and the no-results panel appears.
    if (!built.condition) {
        m_state.count = 0;
        m_state.pages = 0;
        applyResults({});
        if (m_bar.searchIcon) m_bar.searchIcon->setVisible(true);
        return;
    }
    services::MyModules& modules = m_ctx.myModules;
    const int count = m_counter.count(modules, *built.condition);
    const int pages = services::searchPages(count);
    int wanted = page.value_or(m_state.page);
    // A new search overrides any requested page. The flag is then cleared so that later page
    // changes are not sent back to page 1.
    if (m_state.newSearch) wanted = 1;
    m_state.newSearch = false;
    // A page kept from a longer result would show nothing and no way back: take the last one.
    if (count > 0 && wanted > pages) wanted = pages;

    std::vector<services::Quote> quotes;
    if (count > 0) {
        auto read = services::readMatchPage(modules, *built.condition, wanted);
        if (!read) {
            // The rows on screen stay, and so do the count and page they belong to.
            m_ctx.os.alerts.show({"Oops...", "Qualcosa è andato storto. Per favore riprova più tardi.", {"Ok"}}, {});
            return;
        }
        quotes = std::move(*read);
    }
    // Stored only after the page has been read, and before applyResults(), which takes count,
    // pages and page from here.
    m_state.count = count;
    m_state.pages = pages;
    m_state.page = wanted;
    applyResults(quotes);
}

// Replaces everything the list shows. It can run from a press on the page controls it destroys,
// which works because their action holds its own copy of the callback.
void SearchScene::applyResults(const std::vector<services::Quote>& quotes) {
    leaveHintMode();
    m_rows->clear();
    m_pageControls.reset();
    m_state.resultHeight = 0;
    for (const auto& quote : quotes) {
        // The running sum is also where the page controls go. Rows of 154 and 122 put them at 276,
        // and controls 170 high bring the total to 446.
        m_state.resultHeight += m_rows->add(quote);
        updateHeight();
    }
    // A new page is shown from its first row, whatever the scroll position of the previous one.
    m_list->view()->setContentOffset(0);
    const bool none = m_state.count == 0;
    m_background->setVisible(none);
    showNoResults(none);
    if (!none && m_state.pages > 1) {
        m_pageControls = std::make_unique<PageControls>(m_ctx.runtime, m_list->view(), m_state.resultHeight, m_state.page,
                                                        m_state.pages, style::Colors::buttons(m_ctx.c.indice()),
                                                        [this](PageButton which) { pressPage(which); });
        m_state.resultHeight += m_pageControls->height();
        ScrollThumb& thumb = *m_list->thumb();
        // Puts the thumb at its rest position to match the offset of 0, then flashes it.
        thumb.image()->setY(thumb.track().rest);
        thumb.flash();
    }
    updateHeight();
}

// While typing, a tap on a row only ends the editing. Otherwise the row is selected and its
// control held inactive until the viewer has been requested, so that a second tap does not open it
// twice.
void SearchScene::pressRow(std::size_t index, engine::PressControl& control) {
    if (m_state.editing) {
        endEditing();
        return;
    }
    m_rows->select(index);
    control.holdInactive();
    services::SceneParams params;
    params.myType = services::myTypeAllQuotes;
    params.category = "Velmora";
    params.id = m_rows->rows()[index].id;
    params.prev = services::searchScene;
    // Held weakly, because a search finishing within the delay may clear the rows, and the control
    // with them.
    std::weak_ptr<engine::PressControl> weak = m_rows->rows()[index].control;
    delayed(openResultDelayMs, [this, params, weak] {
        m_ctx.runtime.scenes().gotoScene(services::viewerScene, sceneFadeMs, params);
        if (auto c = weak.lock()) c->setActive(true);
    });
}

// Presses that would leave the range from 1 to pages do nothing: on page 5 of 5, "next" is
// ignored. The query is run again for each page, since only one page of quotes is held.
void SearchScene::pressPage(PageButton which) {
    const int page = m_state.page;
    switch (which) {
        case PageButton::Prev:
            if (page > 1) runSearch(page - 1);
            break;
        case PageButton::Next:
            if (page < m_state.pages) runSearch(page + 1);
            break;
        case PageButton::First:
            if (page != 1) runSearch(1);
            break;
        case PageButton::Current: break;
    }
}

// Rows, underline and page controls may not exist yet and are skipped when absent; the background
// must already have been made by create().
void SearchScene::recolor() {
    const style::Colors& c = m_ctx.c;
    const int theme = c.indice();
    if (m_rows) m_rows->recolor({c.greenLight(), c.greenDark(), style::Colors::accent(theme)});
    if (m_bar.underline) m_bar.underline->setFillColor(style::Colors::line(theme));
    if (m_pageControls) m_pageControls->recolor(style::Colors::buttons(theme));
    m_background->setFill(backgroundFill(c));
}

// Runs the action once, on a timer tied to the scene's lifetime(). The actions passed in capture
// `this`, so delayed work should go through here and not through a bare timer.
void SearchScene::delayed(double ms, std::function<void()> action) {
    m_ctx.runtime.timers().performWithDelay(
        ms, [action = std::move(action)](const engine::TimerEvent&) { action(); }, 1, lifetime());
}

void SearchScene::dumpScreen(engine::ScreenDump& dump) const {
    const auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    dump.add("query", m_state.query);
    dump.add("text", m_bar.field ? m_bar.field->text() : std::string());
    dump.add("editing", flag(m_state.editing));
    dump.add("hintMode", flag(m_state.hintMode));
    dump.add("count", std::to_string(m_state.count));
    dump.add("pages", std::to_string(m_state.pages));
    dump.add("page", std::to_string(m_state.page));
    // With no selected row the entry is "-"; row ids are joined by commas, such as "12,40,7", and
    // the entry is empty without rows.
    const ResultRow* selected = m_rows ? m_rows->selected() : nullptr;
    dump.add("selected", selected ? std::to_string(selected->id) : std::string("-"));
    std::string ids;
    if (m_rows)
        for (const auto& row : m_rows->rows()) ids += (ids.empty() ? "" : ",") + std::to_string(row.id);
    dump.add("rows", ids);
    dump.add("noResults", flag(m_noResults && m_noResults->isVisible()));
    dump.add("searchIcon", flag(m_bar.searchIcon && m_bar.searchIcon->isVisible()));
}

void registerSearch(services::Context& ctx) {
    // The factory refers to the context instead of copying it, so the context must live as long as
    // scenes can be created.
    ctx.runtime.scenes().registerScene(services::searchScene, [&ctx] { return std::make_unique<SearchScene>(ctx); });
}

}  // namespace screens::search
