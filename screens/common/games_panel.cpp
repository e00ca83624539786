/*
 * Shows a sheet of games over the current scene and sends a pressed game to the store or to its
 * web page. mostrarJuegos makes the panel, has it build its display objects and its popup, and
 * then opens that popup; the order matters, because building needs a shared owner and opening
 * needs the popup. The backdrop's touch listener keeps the panel alive, so removing the group
 * after the fade also lets go of that hold. A press on a game goes through openGame, which picks
 * the store popup or the link by the store that gamesStoreFor gives, and failures end in the same
 * kind of alert.
 */
#include "screens/common/games_panel.h"

#include "engine/image.h"
#include "engine/press_control.h"
#include "engine/shapes.h"
#include "engine/text.h"
#include "screens/common/icon_button.h"
#include "services/context.h"
#include "services/sharing.h"

#include <algorithm>
#include <cmath>

namespace screens {
namespace {

constexpr std::string_view heading = "I nostri giochi nel Play Store.";
constexpr std::string_view oopsTitle = "Oops!";
constexpr std::string_view popupFailure = "Nous avons un problème inattendu. Veuillez réessayer plus tard.";
constexpr std::string_view linkFailure = "Nous avons un problème inattendu. Veuillez réessayer plus tard";

constexpr double closeIconSize = 48;
constexpr double iconSize = 160;
constexpr double cellHeight = 250;
constexpr double listPadding = 28;
const engine::Color inkColor = engine::Color::grey(0.2);

// An alert with a single button; the answer is ignored, since nothing depends on it.
void oops(services::Context& ctx, std::string_view message) {
    ctx.os.alerts.show({std::string(oopsTitle), std::string(message), {"OK"}}, [](int) {});
}

}  // namespace

services::Store gamesStoreFor(const services::Context& ctx) {
    if (ctx.app.isSimulator) return ctx.app.isIos() ? services::Store::Apple : services::Store::Google;
    return ctx.app.store();
}

// An empty string means there is no link, and openGame treats it as a failure.
std::string gameLink(const services::Context& ctx, const services::ui::GameEntry& game) {
    if (!ctx.app.isAndroid() || gamesStoreFor(ctx) == services::Store::Amazon) return {};
    return services::googlePlayLink(game.androidPackageName);
}

void openGame(services::Context& ctx, const services::ui::GameEntry& game) {
    const services::Store store = gamesStoreFor(ctx);
    if (store == services::Store::Google || store == services::Store::Apple) {
        // Asked before the product is put together. Both this refusal and a failed showStorePopup
        // end in the same alert, and neither falls back to the web link.
        if (!ctx.os.store.canShowStorePopup()) {
            oops(ctx, popupFailure);
            return;
        }
        platform::StoreProduct product;
        // The platform decides which identifier is filled in, while the store chosen above only
        // names the Android store to use.
        if (ctx.app.isIos()) {
            product.iOSAppId = game.appleId;
        } else {
            product.androidPackageName = game.androidPackageName;
            product.supportedAndroidStores = {std::string(services::storeName(store))};
        }
        if (!ctx.os.store.showStorePopup(product)) oops(ctx, popupFailure);
        return;
    }
    // Builds for other stores can only point at the web page, and have none off Android.
    const std::string link = gameLink(ctx, game);
    // An empty link stops the test before the URL is opened. On an Amazon build gameLink returns
    // an empty string, so the alert appears without any attempt to open a page.
    if (link.empty() || !ctx.os.url.open(link)) oops(ctx, linkFailure);
}

void GamesPanel::build(double cx, double cy, double w, double h) {
    using namespace engine;
    Runtime& rt = m_ctx.runtime;
    // The overlay layer is the fallback for when no scene is current; otherwise the panel becomes
    // part of the scene's view.
    Group* parent = &rt.stage().overlayLayer();
    if (Scene* scene = rt.scenes().current()) parent = &scene->view();
    auto group = parent->add<Group>();
    group->setName("games panel");
    m_group = group;

    // The position comes in as a centre, while the parts are laid out from the edges: cx 320, cy
    // 480, w 640 and h 960 give left 0 and top 0.
    const double top = cy - h / 2, left = cx - w / 2;
    auto backdrop = group->add<Rect>(w, h);
    backdrop->setName("games backdrop");
    backdrop->setPosition(cx, cy);
    // Opaque: a backdrop a shade short of it lets the home screen's title and rows show
    // through beside the heading.
    backdrop->setFillColor({1, 1, 1, 1});
    // The backdrop holds the panel: it lives as long as the panel is on screen.
    backdrop->setTouchListener([self = shared_from_this()](TouchEvent&) { return true; });
    backdrop->setTapListener([](TapEvent&) { return true; });

    // Zero when the app does not include the status bar; there is then no band, and the heading
    // starts at the very top.
    const double status = m_ctx.myModules.includeStatusBar ? rt.content().statusBarHeight : 0;
    if (status > 0) {
        // The status bar keeps its dark band, so that its light icons stay readable.
        auto band = group->add<Rect>(w, status);
        band->setName("games status band");
        band->setAnchor(0.5, 0);
        band->setPosition(cx, top);
        band->setFillColor(style::Colors::colorP700);
    }
    buildHeading(*group, cx, top + status, w);
    // The extra 1 keeps the list clear of the rule under the heading. The last argument is the
    // panel's bottom edge, not a height.
    buildList(*group, left, top + status + style::Fonts::toolBarHeight + 1, w, top + h);

    PopupOptions popup;
    popup.afterClose = AfterClose::Remove;
    popup.modal = true;
    popup.closeMotion = {atAlpha(0), gamesPanelFadeMs, engine::Easing::Linear};
    m_popup = Popup::create(rt, m_ctx.myModules, group, std::move(popup));
}

// The band of the app bar: the heading, a rule under it and the close cross at the right.
void GamesPanel::buildHeading(engine::Group& group, double cx, double bandTop, double w) {
    using namespace engine;
    Runtime& rt = m_ctx.runtime;
    const double bandBottom = bandTop + style::Fonts::toolBarHeight;
    const double bandCentre = bandTop + style::Fonts::toolBarHeight / 2;

    // The heading stays clear of the close cross on either side.
    const double room = w - 2 * (style::Fonts::horizPadd + closeIconSize + 12);
    // Starts at size 28 and shrinks one step at a time until it fits the room. It stops at 14 even
    // if the text is still wider, which also ends the loop on a very narrow panel.
    auto title = group.add<Text>(rt.fontLibrary(), TextOptions(std::string(heading), style::Fonts::medText, 28).colored(inkColor));
    title->setName("games heading");
    while (title->width() > room && title->size() > 14) title->setSize(title->size() - 1);
    title->setPosition(cx, bandCentre);

    auto rule = group.add<Rect>(w, 1);
    rule->setPosition(cx, bandBottom);
    rule->setFillColor({0, 0, 0, 0.1});

    IconButtonOptions cross;
    cross.image = "assets/close.png";
    cross.iconName = "games close";
    cross.iconWidth = cross.iconHeight = closeIconSize;
    // The centre of the cross: the panel's right edge, less the padding and half the icon.
    cross.at = {cx - w / 2 + w - style::Fonts::horizPadd - closeIconSize / 2, bandCentre};
    cross.drift = DriftTest::FromStart;
    cross.releaseDistance = closeIconSize;
    cross.label = "Chiudi";
    std::weak_ptr<GamesPanel> weak = weak_from_this();
    cross.action = [weak] {
        if (auto panel = weak.lock()) panel->close();
    };
    // The returned button may be dropped, as its press control holds it for as long as the icon
    // exists.
    IconButton::create(rt, group, std::move(cross));
}

// The games of the platform's ordering, two to a row, each its icon with its title under it.
void GamesPanel::buildList(engine::Group& group, double left, double listTop, double w, double bottom) {
    using namespace engine;
    Runtime& rt = m_ctx.runtime;
    PressableListOptions listOptions;
    listOptions.name = "games list";
    listOptions.view.left = left;
    listOptions.view.top = listTop;
    listOptions.view.width = w;
    // Clamped so that a panel too short for its heading gives a list of height 0, not a negative
    // one.
    listOptions.view.height = std::max(0.0, bottom - listTop);
    listOptions.columns = 2;
    listOptions.cellHeight = cellHeight;
    listOptions.topPadding = listPadding;
    // The safe area is added so that the last row can be scrolled clear of the screen's lower
    // edge.
    listOptions.bottomPadding = listPadding + rt.content().safeArea.bottom;
    m_list = PressableList::create(rt, group, std::move(listOptions));

    const auto entries = services::ui::gamesFor(m_ctx.app);
    const double column = m_list->cellWidth();
    // Leaves at least 24 free on either side of the icon: a column of 320 gives the full 160, one
    // of 180 gives 132.
    const double size = std::min(iconSize, column - 48);
    services::Context* ctx = &m_ctx;
    for (const services::ui::GameEntry& game : entries) {
        ListCell& cell = m_list->addCell();
        auto icon = cell.group->add<Image>("assets/" + std::string(game.icon) + ".png", size, size);
        icon->setName("game " + std::string(game.title));
        icon->setAnchor(0.5, 0);
        icon->setPosition(column / 2, 0);
        auto label = cell.group->add<Text>(
            rt.fontLibrary(),
            TextOptions(std::string(game.title), style::Fonts::regText, 22).wrap(column - 32).aligned(TextAlign::Center).colored(inkColor));
        label->setAnchor(0.5, 0);
        // Placed by the real icon size, so the title follows a shrunken icon up. At the full 160
        // it starts at 174, leaving 76 of the cell's 250.
        label->setPosition(column / 2, size + 14);
        label->access().hidden = true;  // the icon says it

        CellPress press;
        press.target = icon;
        press.label = game.title;
        press.drift = DriftTest::FromCentre;
        press.onPress = [](DisplayObject& o) { o.setAlpha(0.75); };
        press.onAbandon = [](DisplayObject& o) { o.setAlpha(1); };
        // The game is captured by value because `entries` ends with this method. The context is
        // captured as a plain pointer, so it has to outlive the panel.
        press.onRelease = [ctx, game](std::size_t, PressControl& control) {
            // Undoes the dimming from onPress before the store or the alert comes up.
            if (auto o = control.object()) o->setAlpha(1);
            openGame(*ctx, game);
        };
        m_list->makePressable(cell, std::move(press));
    }
    // Called once all cells are in, so that the height covers every row.
    m_list->updateHeight();
}

void GamesPanel::close() {
    // There is no popup until build has run, and closing before that does nothing.
    if (m_popup) m_popup->close();
}

std::shared_ptr<GamesPanel> mostrarJuegos(services::Context& ctx, double centreX, double centreY, double width,
                                          double height) {
    // build calls shared_from_this, which throws unless a shared_ptr already owns the panel.
    auto panel = std::make_shared<GamesPanel>(ctx);
    panel->build(centreX, centreY, width, height);
    panel->m_popup->open();
    return panel;
}

}  // namespace screens
