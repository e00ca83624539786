/*
 * Builds the home screen in create() and keeps its parts in one shared State: bar, row list,
 * scroll thumb and theme picker. The build order matters, because the list takes its top edge from
 * the finished bar and the picker's callbacks recolour and re-enable the rows. A row press marks
 * the row, waits briefly, then goes to the search or viewer scene. The themeOpen, appeared and
 * exitQuestion flags in State decide whether a row press or back key is acted on, and delayed
 * callbacks hold State weakly or avoid the scene altogether.
 */
#include "screens/scene1/scene1.h"

#include "screens/scene1/home_menu.h"
#include "services/catalogue.h"
#include "services/rate_prompt.h"
#include "services/ui/clear_popup.h"
#include "services/wrap_single_line.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace screens::scene1 {
namespace {

// The reminder screen exists where local notifications do: on the phone systems, in the builds
// that carry the notification service (not the Amazon one).
bool hasReminderButton(const services::AppWide& app) { return app.isMobileOs() && app.notificationService; }

}  // namespace

// A function-local static gives the set one lifetime for the whole run, so the returned reference
// stays valid for a list that keeps it.
const std::set<std::string>& newCategories() {
    static const std::set<std::string> none;
    return none;
}

// Groups added later are drawn above earlier ones, so the order of the four add calls is the
// stacking order of the screen.
void Scene1::create(const engine::SceneEvent&) {
    m_state = std::make_shared<State>();
    engine::Runtime& rt = m_ctx.runtime;

    if (m_ctx.myModules.scheduler) m_ctx.myModules.scheduler->manageNotification();
    // The presentation scene is dropped only when it is the one just left; arriving from any other
    // scene leaves the manager's scenes alone.
    if (rt.scenes().previousName() == services::presentationScene) rt.scenes().removeScene(services::presentationScene);

    State& s = *m_state;
    s.main = view().add<engine::Group>();
    s.main->setName("home");
    s.themeGroup = view().add<engine::Group>();
    s.overlay = view().add<engine::Group>();
    s.overlay->setName("home overlay");
    s.menu.group = view().add<engine::Group>();
    s.menu.group->setName("home menu");

    // The count is taken once per build, before the rows exist, because buildList hands the result
    // to them.
    const bool showBadges = countBuild();
    buildBar();
    buildList(showBadges);

    std::weak_ptr<State> weak = m_state;
    // The picker comes after buildList because its callbacks use the rows. The first one also uses
    // `this`, so it checks through the weak pointer that the state still exists before touching
    // the scene; the second needs only the state and locks it.
    s.picker = screens::createThemeObjects(
        rt, m_ctx.myModules, s.themeGroup, m_ctx.c,
        [this, weak](int index) {
            if (weak.expired()) return;
            m_ctx.c.setIndice(index);
            recolorRows();
        },
        [weak] {
            auto state = weak.lock();
            if (!state) return;
            state->themeOpen = false;
            state->rows->setPressable(true);
        });

    // Both flags are cleared as they are consumed, so a later build of the screen does not ask for
    // a rating again on the strength of the same notification.
    if (m_ctx.app.lleguePorNotificacion) {
        m_ctx.app.lleguePorNotificacion = false;
        if (m_ctx.vars().getBool(services::varIsInterstitial).value_or(false)) {
            m_ctx.vars().set(services::varIsInterstitial, false);
            services::checkToShowRateWindow(m_ctx, services::RateForm::Home);
        }
    }
}

// Counts this build of the screen; true while new categories are still to be marked.
bool Scene1::countBuild() {
    // A missing counter starts at 4, becomes 5 and gives false, so no badges show. A stored 0
    // gives 1, 2 and 3 on the next three builds, all true, then 4, which is false. The counter
    // stops growing at 5.
    int counter = m_ctx.app.contadorDeVersion.value_or(newBadgeBuilds);
    if (counter < contadorDeVersionLimit) ++counter;
    m_ctx.app.contadorDeVersion = counter;
    return counter < newBadgeBuilds;
}

// Must run before buildList, which reads the bar's status bar height, and after the groups exist,
// since the bar goes into `main` and its menu uses the overlay and the menu layer.
void Scene1::buildBar() {
    State& s = *m_state;
    s.menu.myFunctions = homeMenuFunctions(m_ctx);

    appbar::Options o;
    o.toolBarHeight = style::Fonts::toolBarHeight;
    o.includeStatusBar = m_ctx.myModules.includeStatusBar;
    o.backgroundColor = style::Colors::colorP500;
    o.title = "Velmora";
    o.font = style::Fonts::medText;
    o.fontSize = style::Fonts::fontSizeTitle;
    o.parent = s.main.get();

    appbar::ButtonRecord menuButton;
    menuButton.icon = "more_vert";
    appbar::ButtonRecord palette;
    palette.icon = "palette";
    palette.rightButtonActionTable = [this] { openThemePanel(); };
    // The menu button gets no action here, unlike the palette and the bell. The bell is appended
    // last, and only where hasReminderButton allows it.
    o.rightButton = {menuButton, palette};
    if (hasReminderButton(m_ctx.app)) {
        appbar::ButtonRecord bell;
        bell.icon = "notification";
        engine::SceneManager* scenes = &m_ctx.runtime.scenes();
        bell.rightButtonActionTable = [scenes] { scenes->gotoScene(services::reminderScene, sceneFadeMs); };
        o.rightButton.push_back(bell);
    }
    // Labels and keys go into two parallel lists, so both must be filled in the same pass to keep
    // each text at the index of its key.
    for (const auto& entry : homeMenuEntries(m_ctx.app)) {
        o.navBarMenuTexts.push_back(entry.label);
        o.navBarMenuItems.push_back(entry.key);
    }

    s.bar = appbar::newNavigationBar(m_ctx, s.overlay.get(), &s.menu, std::move(o));
    const engine::ContentArea& area = m_ctx.runtime.content();
    // The title may reach from its own x to where the right-hand buttons begin. With an origin of
    // 0, a width of 640, a padding of 200 and the title at x 80, it gets 640 - 200 - 80 = 360.
    if (s.bar->rightPadding) {
        const double titleRoom = area.originX + area.actualWidth - *s.bar->rightPadding - s.bar->appbar->x();
        services::wrapSingleLine(*s.bar->appbar, titleRoom);
    }
}

void Scene1::buildList(bool showBadges) {
    State& s = *m_state;
    engine::Runtime& rt = m_ctx.runtime;
    const engine::ContentArea& area = rt.content();
    // The list starts right under the toolbar and ends at the bottom of the content area. With
    // originY -20, a status bar of 40, a toolbar of 100 and an actual height of 1000, top is 120
    // and the view height is -20 + 1000 - 120 = 860.
    const double top = area.originY + s.bar->statusBarHeight + style::Fonts::toolBarHeight;

    PressableListOptions options;
    options.name = "home list";
    options.view.left = area.originX;
    options.view.top = top;
    options.view.width = area.actualWidth;
    options.view.height = area.originY + area.actualHeight - top;
    options.cellHeight = rowHeight;
    // The list runs under the home indicator, as lists on a phone do, and scrolls its last row
    // clear of it.
    options.bottomPadding = area.safeArea.bottom;
    // Below the bar, so that the bar's shadow falls on the list; the thumb over the list.
    options.index = 0;
    options.thumb = ScrollThumb::Options{};
    options.thumb->right = area.originX + area.actualWidth;
    s.list = PressableList::create(rt, *s.main, std::move(options));
    s.scroll = s.list->view();
    s.thumb = s.list->thumb();

    // The rows are created before the height update and the first colouring, as both work on what
    // the list then holds. The press callback captures `this`, so the rows must not outlive the
    // scene.
    s.rows = std::make_unique<CategoryList>(m_ctx, s.list, newCategories(), showBadges,
                                            [this](HomeRow& row) { pressRow(row); });
    s.list->updateHeight();
    recolorRows();
}

// Runs twice per visit. The first phase refreshes height and colours, so a theme changed on
// another screen is already in place when this one fades in; the second lets the back key through.
void Scene1::show(const engine::SceneEvent& event) {
    if (event.phase == engine::ScenePhase::Will) {
        // Until this visit has fully appeared the back key is not the home screen's: a second
        // press that was meant for the screen now fading out must not ask to leave the app.
        m_state->appeared = false;
        updateHeight();
        recolorRows();
    } else {
        m_state->appeared = true;
    }
}

void Scene1::updateHeight() {
    // The guard covers a call that comes before create() has made the state and the list.
    if (!m_state || !m_state->scroll) return;
    m_state->list->updateHeight();
}

namespace {

const char* yesNo(bool value) { return value ? "true" : "false"; }

// The return after the switch serves a value outside the four enumerators.
const char* menuStateName(appbar::NavigationBar::MenuState state) {
    switch (state) {
        case appbar::NavigationBar::MenuState::Closed: return "closed";
        case appbar::NavigationBar::MenuState::Opening: return "opening";
        case appbar::NavigationBar::MenuState::Open: return "open";
        case appbar::NavigationBar::MenuState::Closing: return "closing";
    }
    return "closed";
}

}  // namespace

void Scene1::dumpScreen(engine::ScreenDump& dump) const {
    dump.add("theme", std::to_string(m_ctx.c.indice()));
    // The theme is written even before the screen is built; the remaining entries need the rows
    // and are left out until then.
    if (!m_state || !m_state->rows) return;
    const State& s = *m_state;
    std::string selected;
    for (const auto& row : s.rows->rows())
        if (row.seleccionado) selected = row.category;
    dump.add("selected", selected);
    dump.add("themeOpen", yesNo(s.themeOpen));
    const auto menu = s.bar->menuState();
    // A menu still opening already counts as open, and one that is closing counts as closed; the
    // "menu" entry tells the four states apart.
    dump.add("menuOpen", yesNo(menu == appbar::NavigationBar::MenuState::Opening ||
                               menu == appbar::NavigationBar::MenuState::Open));
    dump.add("menu", menuStateName(menu));
    dump.add("appeared", yesNo(s.appeared));
    dump.add("popup", yesNo(static_cast<bool>(m_ctx.myModules.clearPopup)));
    dump.add("exitQuestion", yesNo(s.exitQuestion));
    dump.add("rows", std::to_string(s.rows->rows().size()));
    dump.add("offset", std::to_string(static_cast<long>(std::lround(s.scroll->contentOffset()))));
}

// Reads the colours from the context at each call, so it has to be called again after the theme
// index changes.
void Scene1::recolorRows() {
    const style::Colors& c = m_ctx.c;
    m_state->rows->recolor({c.greenLight(), c.greenDark(), style::Colors::accent(c.indice())});
}

// Presses are ignored while the theme panel is open. Otherwise the row is selected and its control
// held inactive until the scene change has been requested, which keeps a second tap from queuing
// another one.
void Scene1::pressRow(HomeRow& row) {
    State& s = *m_state;
    if (s.themeOpen) return;
    s.rows->select(row);
    row.control->holdInactive();

    services::SceneParams params;
    params.myType = services::myTypeForRow(row.entryRow);
    params.category = row.category;
    params.prev = services::homeScene;
    const char* target = row.entryRow == services::rowSearch ? services::searchScene : services::viewerScene;
    std::weak_ptr<engine::PressControl> control = row.control;
    engine::SceneManager* scenes = &m_ctx.runtime.scenes();
    // The callback copies what it needs and holds the control weakly, so it touches neither the
    // scene nor the row, whose reference may no longer be valid when the delay ends.
    m_ctx.runtime.timers().performWithDelay(
        rowNavigationDelayMs,
        [scenes, target, params, control](const engine::TimerEvent&) {
            scenes->gotoScene(target, sceneFadeMs, params);
            if (auto c = control.lock()) c->setActive(true);
        },
        1, lifetime());
}

// Sets the flag and blocks the rows before the panel opens; the picker's second callback in
// create() undoes both.
void Scene1::openThemePanel() {
    State& s = *m_state;
    s.themeOpen = true;
    s.rows->setPressable(false);
    s.picker->open();
}

// With the theme panel open, a press can only run the popup's clearing function and never leads to
// the exit question. Otherwise a popup that was cleared uses up the press, and only a press with
// nothing to clear asks about leaving.
void Scene1::onBackListener() {
    if (!m_state) return;
    State& s = *m_state;
    if (s.themeOpen) {
        if (s.appeared) services::ui::callClearPopup(m_ctx.myModules.clearPopup);
        return;
    }
    if (!s.appeared) return;
    if (services::ui::callClearPopup(m_ctx.myModules.clearPopup)) return;
    askToLeave();
}

void Scene1::askToLeave() {
    State& s = *m_state;
    // One question at a time: more back presses while it is up do not stack more of them.
    if (s.exitQuestion) return;
    s.exitQuestion = true;
    std::weak_ptr<State> weak = m_state;
    platform::System* system = &m_ctx.os.system;
    // Any answer clears exitQuestion, or the back key could never ask again; button 1 also exits.
    // The system pointer is captured separately, so exiting does not depend on the state still
    // being there.
    m_ctx.os.alerts.show({"Velmora", "Sei sicuro di voler uscire?", {"Sì", "No"}}, [weak, system](int button) {
        if (auto state = weak.lock()) state->exitQuestion = false;
        if (button == 1) system->exit();
    });
}

void registerScene1(services::Context& ctx) {
    // The factory keeps a reference to the context, which must therefore outlive the scene
    // registration.
    ctx.runtime.scenes().registerScene(services::homeScene, [&ctx] { return std::make_unique<Scene1>(ctx); });
}

}  // namespace screens::scene1
