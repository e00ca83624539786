/*
 * Runs the quote viewer: it builds the screen once, picks a set of quotes on entry, and shows
 * whatever QuoteSource returns. Buttons and arrow keys go through step() to loadQuote, and
 * presentQuote alone puts the result on the card, the indicator and the star. The parts live in a
 * shared State, which delayed or nested callbacks hold weakly. Building has a fixed order, because
 * the bar gives the geometry, the geometry places the icons, and the notices are fitted around
 * both.
 */
#include "screens/showquote/showquote.h"

#include "screens/common/games_panel.h"
#include "screens/showquote/first_run_hint.h"
#include "screens/showquote/quote_actions.h"
#include "services/rate_prompt.h"
#include "services/sharing.h"
#include "services/stored_settings.h"
#include "services/text_helpers.h"
#include "services/ui/clear_popup.h"
#include "services/wrap_single_line.h"

#include "engine/inspect.h"

#include <fmt/format.h>

#include <array>
#include <random>

namespace screens::showquote {
namespace {

// "12 / 335" as a person says it: "12 di 335".
std::string spokenIndicator(const std::string& shown) {
    // A space is dropped at the start or after another space, so the wide form "2  /  335" also
    // becomes "2 di 335".
    std::string out;
    for (char ch : shown) {
        if (ch == '/') out += "di";
        else if (ch != ' ' || (!out.empty() && out.back() != ' ')) out += ch;
    }
    return out;
}

// Photos that a later run opens on, one drawn at random.
constexpr std::array<int, 21> startPhotos = {1, 4, 5, 10, 25, 42, 43, 45, 47, 51, 55,
                                             64, 65, 67, 68, 76, 82, 83, 84, 85, 86};

std::string colour(const engine::Color& c) { return fmt::format("{:.4f},{:.4f},{:.4f}", c.r, c.g, c.b); }
std::string number(double v) { return engine::formatNumber(v); }

// A missing counter counts as the first run, which means the hint is shown and no random photo is
// drawn.
int runCounter(services::Context& ctx) {
    return static_cast<int>(ctx.vars().getNumber(services::varCantidadVecesAbierta).value_or(1));
}

}  // namespace

void Showquote::create(const engine::SceneEvent& event) {
    // The state has to exist before the rest of create, since buildScreen and the handlers it sets
    // up reach everything through it.
    m_state = std::make_shared<State>(m_ctx);
    m_ctx.app.visiteShowquote = true;
    const auto* params = event.param<services::SceneParams>();
    if (params && params->cameFrom)
        notificationLaunch();
    else
        ratePromptOnCreate();
    buildScreen();
}

void Showquote::notificationLaunch() {
    // Built before the home screen, so the startup's reading of the store is done here again; the
    // counter goes to the scene variable only, the next save writes it.
    auto& prefs = m_ctx.os.preferences;
    const auto launch = services::alternateLaunchForNotification(services::storedWhole(
        prefs, services::key::contadorDeInterstitials, 0, services::storedIntHighest - 1, m_ctx.console));
    // The flag is only stored here. No rate prompt follows during creation; pressShare uses the
    // flag at the first share after such a launch.
    m_ctx.vars().set(services::varIsInterstitial, launch.isInterstitial);
    m_ctx.vars().set(services::varContadorDeInterstitials, launch.counter);
    auto& reminders = m_ctx.myModules.reminders;
    // The stored settings are read before manageNotification, so that the scheduler does not work
    // from the values held before.
    reminders = services::readReminderSettings(prefs, reminders, m_ctx.console);
    if (m_ctx.myModules.scheduler) m_ctx.myModules.scheduler->manageNotification();
}

void Showquote::ratePromptOnCreate() {
    auto& vars = m_ctx.vars();
    // The flag is cleared as it is used, so it brings up one check. Without it the check is made
    // from the second run on.
    if (vars.getBool(services::varIsInterstitial).value_or(false)) {
        vars.set(services::varIsInterstitial, false);
        services::checkToShowRateWindow(m_ctx, services::RateForm::Viewer);
    } else if (runCounter(m_ctx) > 1) {
        services::checkToShowRateWindow(m_ctx, services::RateForm::Viewer);
    }
}

void Showquote::buildScreen() {
    State& s = *m_state;
    engine::Runtime& rt = m_ctx.runtime;
    const engine::ContentArea& area = rt.content();

    // The order of these calls is the stacking order. The notices' layer lies above the picker's,
    // which is why openPicker has to hide them, and the menu's group comes last, above the rest.
    s.base = view().add<engine::Group>();
    s.base->setName("viewer base");
    s.cardLayer = view().add<engine::Group>();
    s.shareLayer = view().add<engine::Group>();
    s.arrowLayer = view().add<engine::Group>();
    s.pickerLayer = view().add<engine::Group>();
    s.saveLayer = view().add<engine::Group>();
    s.hintLayer = view().add<engine::Group>();
    s.overlay = view().add<engine::Group>();
    s.overlay->setName("viewer overlay");
    s.menu.group = view().add<engine::Group>();
    s.menu.group->setName("viewer menu");

    const engine::Box screen = area.visibleBox();
    s.backdrop = s.base->add<engine::Rect>(screen.width(), screen.height());
    s.backdrop->setName("backdrop");
    s.backdrop->setPosition(screen.center().x, screen.center().y);
    refillBackdrop();

    // The bar comes first because its status bar height enters both the card's geometry and the
    // icons' layout.
    buildBar();
    const double statusBar = s.bar->statusBarHeight;
    s.geometry = cardGeometry(area, statusBar, style::Fonts::toolBarHeight);
    s.actions = actionLayout(area, s.geometry, statusBar, style::Fonts::toolBarHeight, style::Fonts::horizPadd);

    s.indicator = s.base->add<engine::Text>(
        rt.fontLibrary(), engine::TextOptions(s.source.state().indicator, style::Fonts::regText, indicatorSize));
    s.indicator->setName("indicator");
    s.indicator->setAnchor(0, 0.5);
    // Mirrors the gap to the right of the share icon. On a content area 720 wide, with the icon 48
    // wide and centred at 660, the gap is 36, and the indicator starts 36 from the left.
    const double margin = area.originX + area.actualWidth - s.actions.share.x - iconSize / 2;
    s.indicator->setPosition(area.originX + margin, s.actions.upperRowY());

    s.card = std::make_unique<QuoteCard>(m_ctx, *s.cardLayer, s.geometry);
    // The card belongs to the state, so a shared pointer in its callback would form a cycle and
    // keep both alive.
    std::weak_ptr<State> weak = m_state;
    s.card->onTouchBegan = [this, weak] {
        if (!weak.expired()) myTransition(0);
    };
    if (runCounter(m_ctx) > 1) {
        // Both bounds of the draw are included, hence the size less one.
        std::uniform_int_distribution<std::size_t> draw(0, startPhotos.size() - 1);
        s.card->applyBackground(startPhotos[draw(m_ctx.random)]);
    }
    buildActions();
    buildNotices();
}

// Needs the bar, the geometry, the icon layout and the card, all made earlier in buildScreen.
void Showquote::buildActions() {
    State& s = *m_state;
    ActionHandlers h;
    h.hasQuotes = [this] { return hasQuotes(); };
    h.closeShare = [this] { myTransition(0); };
    h.share = [this] { pressShare(); };
    // The release only records which quote was meant; the toggle itself comes through h.star
    // later, when another quote may already be shown.
    h.starReleased = [this] { m_state->source.markStarTarget(); };
    h.star = [this] { step(Request::ToggleFavourite); };
    h.save = [this] { saveToGallery(); };
    h.background = [this] { openPicker(); };
    h.author = [this] { toggleAuthor(); };
    h.font = [this] { nextFont(); };
    h.copy = [this] { copyQuote(); };
    h.random = [this] { step(Request::Random); };
    h.prev = [this] { step(Request::Previous); };
    h.next = [this] { step(Request::Next); };
    s.icons = std::make_unique<ActionIcons>(m_ctx, *s.base, *s.arrowLayer, s.actions, s.geometry, std::move(h));

    // The box's corner sits at the icon's right edge, 4 units below its bottom. An icon 48 wide
    // centred at 660, 150 gives 684, 178.
    const engine::Point under{s.actions.share.x + iconSize / 2, s.actions.share.y + iconSize / 2 + 4};
    s.share = std::make_unique<ShareChoice>(m_ctx, *s.shareLayer, under, [this] { shareAsText(); },
                                            [this] { shareAsPicture(); });

    s.picker = BackgroundPicker::create(m_ctx, *s.pickerLayer, s.bar->statusBarHeight, s.bar->appbar->x(),
                                        [this](int n, std::optional<services::GradientRows> rows) {
                                            m_state->card->applyBackground(n, rows);
                                            m_state->picker->close();
                                        });
    // The card may already have a random photo by now, so the picker is told which one to tick.
    s.picker->mark(s.card->nameIndImg());
    // Under the opaque panel nothing of the viewer needs drawing.
    std::weak_ptr<State> weak = m_state;
    s.picker->onCover = [weak](bool covering) {
        auto st = weak.lock();
        if (!st) return;
        // The bar is hidden along with the base layer, its parent. The notices and the hint are in
        // other layers and are not touched here.
        for (const auto& layer : {st->base, st->cardLayer, st->shareLayer, st->arrowLayer}) layer->setVisible(!covering);
    };
}

// The notices go where noticePlace finds room for their text, in a layer above the card and
// its arrows, so that wherever that is they are wholly seen.
void Showquote::buildNotices() {
    State& s = *m_state;
    engine::Runtime& rt = m_ctx.runtime;
    NoticeOptions author;
    author.name = "authorNotice";
    author.text = authorRemoved;
    author.fadeInMs = 400;
    author.repeat = NoticeRepeat::Restart;
    s.authorNotice = Notice::create(rt, *s.saveLayer, author);

    NoticeOptions copy;
    copy.name = "copyNotice";
    copy.text = copiedNotice;
    copy.fadeInMs = 800;
    copy.repeat = NoticeRepeat::Overlap;
    s.copyNotice = Notice::create(rt, *s.saveLayer, copy);

    // Starts as a copy of the copy notice's options, so a field set there later also applies here
    // unless it is overridden below.
    NoticeOptions save = copy;
    save.name = "saveNotice";
    save.text = savedNotice;
    save.fadeInMs = 400;
    save.repeat = NoticeRepeat::Restart;
    s.saveNotice = Notice::create(rt, *s.saveLayer, save);

    placeNotice(*s.authorNotice, NoticeHome::UnderUpperRow);
    placeNotice(*s.copyNotice, NoticeHome::BelowCard);
    placeNotice(*s.saveNotice, NoticeHome::BelowCard);
}

// Uses the notice's present width and height, so a new text must be set before this is called.
void Showquote::placeNotice(Notice& notice, NoticeHome home) {
    const State& s = *m_state;
    const double barBottom = m_ctx.runtime.content().originY + s.bar->statusBarHeight + style::Fonts::toolBarHeight +
                             appbar::shadowHeight;
    notice.setCentre(noticePlace(m_ctx.runtime.content(), s.geometry, s.actions, barBottom, home, notice.width(),
                                 notice.height()));
}

// Placed for its text of the moment; another notice in the way gives it the place at once.
void Showquote::showNotice(Notice& notice, NoticeHome home) {
    State& s = *m_state;
    // The place has to be settled before the loop, which compares the boxes. Notices that do not
    // overlap may stay up together.
    placeNotice(notice, home);
    for (Notice* other : {s.authorNotice.get(), s.copyNotice.get(), s.saveNotice.get()})
        if (other != &notice && other->opacity() > 0 && other->box().intersects(notice.box())) other->hide();
    notice.show();
}

void Showquote::buildBar() {
    State& s = *m_state;
    appbar::Options o;
    o.toolBarHeight = style::Fonts::toolBarHeight;
    o.includeStatusBar = m_ctx.myModules.includeStatusBar;
    o.backgroundColor = style::Colors::colorP500;
    o.titleColor = style::Colors::colorTextPLight;
    o.title = "Velmora";
    o.font = style::Fonts::medText;
    o.fontSize = style::Fonts::fontSizeTitle;
    o.parent = s.base.get();

    appbar::ButtonRecord back;
    back.icon = "arrow_back";
    back.listener = [this] { goBack(); };
    o.leftButton = back;
    appbar::ButtonRecord menuButton;
    menuButton.icon = "more_vert";
    o.rightButton = {menuButton};
    // The texts and the items are matched by index, and each item names an entry in myFunctions,
    // so the two lists must grow together.
    o.navBarMenuTexts = {"Condividere", "Valuta App"};
    o.navBarMenuItems = {"share", "rate"};
    if (m_ctx.app.isAndroid()) {
        o.navBarMenuTexts.push_back("Giochi");
        o.navBarMenuItems.push_back("games");
    }
    // The menu functions capture the context and not the scene, since they use nothing of the
    // viewer's own.
    services::Context* c = &m_ctx;
    s.menu.myFunctions = {
        {"share", [c] { services::shareApp(*c, "social"); }},
        {"rate", [c] { viewerRateApp(*c); }},
        {"games",
         [c] {
             const auto screen = c->runtime.content().visibleBox();
             screens::mostrarJuegos(*c, screen.center().x, screen.center().y, screen.width(), screen.height());
         }},
    };
    // As on the home screen: no bell in a build that cannot send reminders.
    if (m_ctx.app.isMobileOs() && m_ctx.app.notificationService) {
        appbar::ButtonRecord bell;
        bell.icon = "notification";
        engine::SceneManager* scenes = &m_ctx.runtime.scenes();
        bell.rightButtonActionTable = [this, scenes] {
            myTransition(0);
            scenes->gotoScene(services::reminderScene, sceneFadeMs);
        };
        o.rightButton.push_back(bell);
    }
    // The options are moved into the bar here, so a button or menu entry added after this line
    // would not reach it.
    s.bar = appbar::newNavigationBar(m_ctx, s.overlay.get(), &s.menu, std::move(o));
}

void Showquote::show(const engine::SceneEvent& event) {
    State& s = *m_state;
    if (event.phase == engine::ScenePhase::Will) {
        const bool fromReminders = m_ctx.runtime.scenes().previousName() == services::reminderScene;
        // Coming back from the reminders keeps the quote, the set and the return scene as they
        // were. The second test lets a viewer that has not yet appeared go through enter, for
        // otherwise it would have no quote.
        if (fromReminders && s.appeared) return;
        enter(event.param<services::SceneParams>());
        return;
    }
    s.appeared = true;
    std::weak_ptr<State> weak = m_state;
    // Back is ignored until this delay has passed, and hide() switches it off again, so each
    // appearance waits anew.
    m_ctx.runtime.timers().performWithDelay(
        backArmDelayMs,
        [weak](const engine::TimerEvent&) {
            if (auto st = weak.lock()) st->permiteIrAtras = true;
        },
        1, lifetime());
    requestNotificationPermission(m_ctx);
    // hintShown keeps the hint from returning when the same viewer appears again during the first
    // run.
    if (!s.hintShown && runCounter(m_ctx) == 1) {
        s.hintShown = true;
        s.hint = showFirstRunHint(m_ctx, *s.hintLayer);
    }
}

void Showquote::hide(const engine::SceneEvent& event) {
    if (event.phase == engine::ScenePhase::Did) m_state->permiteIrAtras = false;
}

// Resets the source for a new visit: parameters first, then position, then set, then the read.
// loadQuote needs the condition from chooseSet, and count() corrects a position that lies past the
// end.
void Showquote::enter(const services::SceneParams* params) {
    State& s = *m_state;
    SourceState& src = s.source.state();
    const std::string from = m_ctx.runtime.scenes().previousName();
    src.currentParams = params ? *params : services::SceneParams{};
    src.needCount = true;
    // Kept from the first entry until goBack clears it, so a later entry from another scene does
    // not replace the way out.
    if (!s.returnScene) s.returnScene = from;

    const auto startAt = [&](std::optional<std::int64_t> id) {
        // Ids come from outside (a notification, a search result): one below 1 opens the first.
        src.position = id && *id > 1 ? *id - 1 : 0;
        src.currentId = id.value_or(0);
    };
    if (params && params->cameFrom) {
        startAt(params->id);
        // The id is turned into a place in the whole collection, so the type is forced to all and
        // any category is left out of the set. The title below still uses the category that was
        // passed.
        services::SceneParams all;
        all.myType = myTypeAll;
        all.id = params->id;
        all.prev = params->prev;
        src.currentParams = all;
        s.returnScene = services::homeScene;
    } else if (from == services::searchScene) {
        startAt(params ? params->id : std::nullopt);
    } else if (from == services::homeScene) {
        src.position = 0;
    }
    // Should the count fail, the total stays 0. The icons then go inert and step() does nothing,
    // instead of moving through the former set.
    src.total = 0;
    // The result can be ignored, because an unknown category makes loadQuote answer HuboError, and
    // presentQuote shows the alert.
    s.source.chooseSet();
    setTitle(params && params->category ? *params->category : std::string());

    presentQuote(s.source.loadQuote(Request::Initial));
    refillBackdrop();
}

void Showquote::setTitle(const std::string& title) {
    State& s = *m_state;
    s.title = title;
    s.bar->appbar->setText(title);
    const engine::ContentArea& area = m_ctx.runtime.content();
    if (s.bar->rightPadding) {
        // The room runs from the title's left edge to the buttons. With the area ending at 720, a
        // right padding of 120 and the title at 72, it is 528.
        const double room = area.originX + area.actualWidth - *s.bar->rightPadding - s.bar->appbar->x();
        services::wrapSingleLine(*s.bar->appbar, room);
    }
}

void Showquote::refillBackdrop() { m_state->backdrop->setFillColor(m_ctx.c.greenDark()); }

// Shows one result of loadQuote. An error leaves the old quote behind the alert, Stop leaves the
// card alone, and an empty set puts the favourites hint in the quote's place.
void Showquote::presentQuote(const LoadResult& result) {
    State& s = *m_state;
    SourceState& src = s.source.state();
    // Set before the result is examined, because a Stop may still have changed the total: removing
    // the star of a quote already left shortens the favourites.
    s.indicator->setText(src.indicator);
    s.indicator->access().label = spokenIndicator(src.indicator);
    s.icons->setInert(src.total <= 0);
    if (std::holds_alternative<HuboError>(result)) {
        m_ctx.os.alerts.show({oopsTitle, oopsMessage, {"Ok"}}, [](int) {});
        return;
    }
    if (std::holds_alternative<Stop>(result)) return;
    if (const auto* q = std::get_if<LoadedQuote>(&result)) {
        std::string author = services::trim(q->author);
        // A lone dash in the author column stands for no author.
        if (author == "-") author.clear();
        s.card->present(services::trim(q->phrase), author, q->keepSize);
        src.isFavorite = q->favourite;
    } else {
        s.card->present(favouritesHint, "", true);
        s.card->resetQuoteSize();
        // The hint is no quote, so the star beneath it must be drawn unfilled.
        src.isFavorite = 1;
    }
    // Fitting follows present, since it has to measure the new text.
    s.card->acomodaQuote();
    s.icons->showStar(src.isFavorite == 2);
    s.icons->showAuthor(s.card->addAuthorActive());
}

void Showquote::step(Request request) {
    State& s = *m_state;
    // The arrow keys come here without passing the inert icons, so the empty set is checked again.
    if (s.source.state().total <= 0) return;
    presentQuote(s.source.loadQuote(request));
}

void Showquote::toggleAuthor() {
    State& s = *m_state;
    if (s.source.state().total <= 0) return;
    const bool shown = s.card->toggleAuthor();
    s.icons->showAuthor(shown);
    // The text is changed first, because showNotice places the notice by the size of its text.
    s.authorNotice->setText(shown ? authorAdded : authorRemoved);
    showNotice(*s.authorNotice, NoticeHome::UnderUpperRow);
}

void Showquote::nextFont() { m_state->card->nextFont(); }

void Showquote::goBack() {
    State& s = *m_state;
    myTransition(0);
    if (!s.returnScene || s.returnScene->empty()) return;
    const std::string target = *s.returnScene;
    // Cleared before the scene changes, so a second press during the fade finds no target and does
    // nothing. The target was copied above for this reason.
    s.returnScene.reset();
    services::SceneParams handed;
    // Only prev is handed on, so the scene returned to does not receive the viewer's id or
    // category.
    handed.prev = s.source.state().currentParams.prev;
    m_ctx.runtime.scenes().gotoScene(target, sceneFadeMs, handed);
}

void Showquote::myTransition(std::optional<int> argument) {
    // A touch on the card can call this before the share box exists, as the card is built first.
    if (m_state && m_state->share) m_state->share->myTransition(argument);
}

void Showquote::pressShare() {
    if (!hasQuotes()) return;
    // After a launch from a notification, the rate check that creation left out is made at the
    // first share. Both flags are cleared, so it is made once.
    if (m_ctx.app.lleguePorNotificacion) {
        m_ctx.app.lleguePorNotificacion = false;
        if (m_ctx.vars().getBool(services::varIsInterstitial).value_or(false)) {
            m_ctx.vars().set(services::varIsInterstitial, false);
            services::checkToShowRateWindow(m_ctx, services::RateForm::Viewer);
        }
    }
    myTransition();
}

void Showquote::shareAsText() {
    const QuoteCard& card = *m_state->card;
    services::shareTheQuote(m_ctx, services::ShareKind::Text, "", "social", card.quote().text(), card.author().text(),
                            card.addAuthorActive());
}

void Showquote::shareAsPicture() {
    const QuoteCard& card = *m_state->card;
    // The picture is rendered before the share call that names it. It is taken from the card's
    // layer, and the arrows have a layer of their own, so nothing has to be hidden.
    renderSharePicture(m_ctx, *card.layer());
    const std::string name = std::string(services::fileName) + std::string(services::extension);
    services::shareTheQuote(m_ctx, services::ShareKind::Picture, name, "social", card.quote().text(),
                            card.author().text(), card.addAuthorActive());
}

void Showquote::copyQuote() {
    if (!hasQuotes()) return;
    const QuoteCard& card = *m_state->card;
    // The author's text is handed over whether or not its line is shown; the share calls pass that
    // state along as well.
    m_ctx.os.clipboard.setText(copiedText(card.quote().text(), card.author().text()));
    showNotice(*m_state->copyNotice, NoticeHome::BelowCard);
}

void Showquote::saveToGallery() {
    State& s = *m_state;
    myTransition(0);
    const CardGeometry& g = s.geometry;
    // The capture takes an area of the screen, so the arrows over the card would be in it. They
    // return whether or not the save succeeds.
    s.arrowLayer->setVisible(false);
    // Half a pixel in from each edge, so that the capture's whole pixels hold no backdrop.
    const double inset = 0.5 / m_ctx.runtime.content().scale;
    const bool saved = saveAreaToGallery(
        m_ctx, engine::Box::fromSize(g.x - g.side / 2 + inset, g.top() + inset, g.side - 2 * inset, g.side - 2 * inset));
    s.arrowLayer->setVisible(true);
    const char* done = m_ctx.os.gallery.savesAsDownload() ? downloadedNotice : savedNotice;
    s.saveNotice->setText(saved ? done : saveFailedNotice);
    showNotice(*s.saveNotice, NoticeHome::BelowCard);
}

// The panel covers the screen: what floats over the card would float over the panel.
void Showquote::openPicker() {
    State& s = *m_state;
    for (Notice* notice : {s.authorNotice.get(), s.copyNotice.get(), s.saveNotice.get()}) notice->hide();
    // The hint exists only if this viewer showed it on the first run.
    if (s.hint) hideFirstRunHint(m_ctx, *s.hint);
    s.picker->open();
}

bool Showquote::onKey(const engine::KeyEvent& key) {
    if (!m_state || (key.keyName != "left" && key.keyName != "right")) return false;
    State& s = *m_state;
    // With the picker or the menu open the key is reported as not handled, so it cannot change the
    // quote behind them.
    if (s.picker->isOpen() || s.bar->menuState() != appbar::NavigationBar::MenuState::Closed) return false;
    myTransition(0);
    step(key.keyName == "left" ? Request::Previous : Request::Next);
    return true;
}

void Showquote::onBackListener() {
    if (!m_state || !m_state->permiteIrAtras) return;
    // Each true answer ends the back press here, so the viewer is left only when neither call has
    // dealt with it.
    if (services::ui::callClearPopup(m_ctx.myModules.clearPopup3)) return;
    if (services::ui::callClearPopup(m_ctx.myModules.clearPopup)) return;
    goBack();
}

// Lists the source's state and the values of the live objects by name, and changes nothing.
// Optional values that are absent appear as none, apart from the return scene, which is then
// empty. The notices are given by opacity, so one that has faded out reads 0.
void Showquote::dumpScreen(engine::ScreenDump& d) const {
    if (!m_state) return;
    const State& s = *m_state;
    const SourceState& src = s.source.state();
    const QuoteCard& card = *s.card;
    d.add("query", src.query);
    d.add("countQuery", src.countQuery);
    d.add("position", std::to_string(src.position));
    d.add("total", std::to_string(src.total));
    d.add("needCount", src.needCount ? "true" : "false");
    d.add("currentId", std::to_string(src.currentId));
    d.add("isFavorite", src.isFavorite ? std::to_string(*src.isFavorite) : "none");
    d.add("indicator", src.indicator);
    d.add("returnScene", s.returnScene.value_or(""));
    d.add("permiteIrAtras", s.permiteIrAtras ? "true" : "false");
    d.add("title", s.bar->appbar->text());
    d.add("nameIndImg", std::to_string(card.nameIndImg()));
    d.add("font", card.font());
    d.add("authorFont", card.author().font());
    d.add("quoteSize", number(card.quote().size()));
    d.add("authorSize", number(card.author().size()));
    d.add("addAuthorActive", card.addAuthorActive() ? "true" : "false");
    d.add("quoteText", card.quote().text());
    d.add("authorText", card.author().text());
    d.add("quoteColor", colour(card.quote().color()));
    d.add("quoteAlpha", number(card.quote().alpha()));
    d.add("authorAlpha", number(card.author().alpha()));
    d.add("myAlpha", number(card.myAlpha()));
    d.add("shadowColor", colour(card.shadow().color()));
    d.add("shadowAlpha", number(card.shadow().alpha()));
    const CardGeometry& g = card.geometry();
    d.add("card", fmt::format("{} {} {}", number(g.x), number(g.y), number(g.side)));
    d.add("shareOpen", s.share->isOpen() ? "true" : "false");
    d.add("pickerOpen", s.picker->isOpen() ? "true" : "false");
    const auto offset = s.picker->myOffsetY();
    d.add("pickerOffset", offset ? number(*offset) : "none");
    d.add("pickerColumns", std::to_string(s.picker->grid().columns));
    d.add("pickerGap", number(s.picker->grid().gap));
    d.add("checkOn", std::to_string(s.picker->checkOn()));
    d.add("icons", s.actions.layout == IconLayout::TwoRows ? "two-rows" : "one-row");
    d.add("star", s.icons->starFilled() ? "filled" : "outlined");
    d.add("authorNotice", number(s.authorNotice->opacity()));
    d.add("copyNotice", number(s.copyNotice->opacity()));
    d.add("saveNotice", number(s.saveNotice->opacity()));
}

void registerShowquote(services::Context& ctx) {
    // The factory keeps a reference to the context, which must therefore outlive the registration.
    ctx.runtime.scenes().registerScene(services::viewerScene, [&ctx] { return std::make_unique<Showquote>(ctx); });
}

}  // namespace screens::showquote
