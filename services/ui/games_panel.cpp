/*
 * Shows a two-column scrolling panel of games and sends a tap on an icon to a store. mostrarJuegos
 * creates the panel, builds its objects and registers close in the shared clearPopup slot. A
 * released icon goes to openGame, which chooses between the store popup and a web link by the
 * store the build targets. close empties the slot and fades the group, which is removed when the
 * fade ends or is cancelled.
 */
#include "services/ui/games_panel.h"

#include "services/context.h"
#include "engine/image.h"
#include "engine/press_control.h"
#include "engine/shapes.h"
#include "engine/text.h"
#include "services/sharing.h"

#include <algorithm>
#include <cmath>

namespace services::ui {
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

void oops(services::Context& ctx, std::string_view message) {
    ctx.os.alerts.show({std::string(oopsTitle), std::string(message), {"OK"}}, [](int) {});
}

}  // namespace

std::string gamesStoreFor(const services::Context& ctx) {
    // In the simulator targetAppStore is not consulted: ios counts as apple and any other platform
    // as google.
    if (ctx.app.isSimulator) return ctx.app.platform == "ios" ? "apple" : "google";
    return ctx.app.targetAppStore;
}

// An empty result means there is no web page to offer, which openGame treats like a link that
// would not open.
std::string gameLink(const services::Context& ctx, const GameEntry& game) {
    if (ctx.app.platform != "android" || gamesStoreFor(ctx) == "amazon") return {};
    return googlePlayLink(game.androidPackageName);
}

void openGame(services::Context& ctx, const GameEntry& game) {
    const std::string store = gamesStoreFor(ctx);
    if (store == "google" || store == "apple") {
        // Both an unavailable popup and one that fails to show end in the same alert, so the tap
        // never passes without a response.
        if (!ctx.os.store.canShowStorePopup()) {
            oops(ctx, popupFailure);
            return;
        }
        platform::StoreProduct product;
        if (ctx.app.platform == "ios") {
            product.iOSAppId = game.appleId;
        } else {
            product.androidPackageName = game.androidPackageName;
            product.supportedAndroidStores = {store};
        }
        if (!ctx.os.store.showStorePopup(product)) oops(ctx, popupFailure);
        return;
    }
    // Builds for other stores can only point at the web page, and have none off Android.
    const std::string link = gameLink(ctx, game);
    if (link.empty() || !ctx.os.url.open(link)) oops(ctx, linkFailure);
}

// The caller must already hold the panel in a shared_ptr, because shared_from_this needs an owner;
// that is why this work is not in the constructor. cx and cy are the panel's centre.
void GamesPanel::build(double cx, double cy, double w, double h) {
    using namespace engine;
    Runtime& rt = m_ctx.runtime;
    // The overlay layer is the fallback for when no scene is current.
    Group* parent = &rt.stage().overlayLayer();
    if (Scene* scene = rt.scenes().current()) parent = &scene->view();
    auto group = parent->add<Group>();
    group->setName("games panel");
    // The panel keeps no strong reference to its group. The group's backdrop owns the panel
    // through its listener, so a strong reference back would form a cycle and neither would be
    // freed.
    m_group = group;

    const double top = cy - h / 2, left = cx - w / 2;
    auto self = shared_from_this();
    auto backdrop = group->add<Rect>(w, h);
    backdrop->setName("games backdrop");
    backdrop->setPosition(cx, cy);
    backdrop->setFillColor({1, 1, 1, 0.99});
    // The backdrop holds the panel: it lives as long as the panel is on screen.
    backdrop->setTouchListener([self](TouchEvent&) { return true; });
    // Returning true marks the tap as handled, so taps beside the icons do not act on the screen
    // behind.
    backdrop->setTapListener([](TapEvent&) { return true; });

    const double status = m_ctx.myModules.includeStatusBar ? rt.content().statusBarHeight : 0;
    const double bandBottom = top + status + style::Fonts::toolBarHeight;
    const double bandCentre = top + status + style::Fonts::toolBarHeight / 2;

    // The heading stays clear of the close cross on either side.
    const double room = w - 2 * (style::Fonts::horizPadd + closeIconSize + 12);
    // The title starts at size 28 and shrinks by one until it fits the room; 14 is the floor,
    // whether or not it fits by then.
    auto title = group->add<Text>(rt.fontLibrary(), TextOptions(std::string(heading), style::Fonts::medText, 28).colored(inkColor));
    title->setName("games heading");
    while (title->width() > room && title->size() > 14) title->setSize(title->size() - 1);
    title->setPosition(cx, bandCentre);

    auto rule = group->add<Rect>(w, 1);
    rule->setPosition(cx, bandBottom);
    rule->setFillColor({0, 0, 0, 0.1});

    auto cross = group->add<Image>("assets/close.png", closeIconSize, closeIconSize);
    cross->setName("games close");
    cross->setPosition(left + w - style::Fonts::horizPadd - closeIconSize / 2, bandCentre);
    // The cross holds the panel weakly, leaving the backdrop as the owner.
    std::weak_ptr<GamesPanel> weak = self;
    PressOptions closePress;
    closePress.drift = DriftTest::FromStart;
    closePress.releaseDistance = closeIconSize;
    closePress.onRelease = [weak](PressControl&) {
        if (auto panel = weak.lock()) panel->close();
    };
    PressControl::attach(*cross, std::move(closePress));

    const double listTop = bandBottom + 1;
    widgets::ScrollViewOptions listOptions;
    listOptions.left = left;
    listOptions.top = listTop;
    listOptions.width = w;
    // A panel shorter than its title band would give a negative height, so it is held at zero.
    listOptions.height = std::max(0.0, top + h - listTop);
    auto list = group->add<widgets::ScrollView>(rt, listOptions);
    list->setName("games list");
    m_list = list;

    const auto entries = gamesFor(m_ctx.app.platform);
    const double column = w / 2;
    // Narrow panels get smaller icons: at a width of 360 the column is 180 and the icon 132
    // instead of 160.
    const double size = std::min(iconSize, column - 48);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const GameEntry game = entries[i];
        // Even indices go left, odd ones right, and each pair starts a new row. With a width of
        // 600, index 5 lands at x = 300 * 1.5 = 450 and y = 28 + 250 * 2 = 528.
        const double x = column * (static_cast<double>(i % 2) + 0.5);
        const double y = listPadding + cellHeight * static_cast<double>(i / 2);
        auto icon = list->content().add<Image>("assets/" + std::string(game.icon) + ".png", size, size);
        icon->setName("game " + std::string(game.title));
        icon->setAnchor(0.5, 0);
        icon->setPosition(x, y);
        auto label = list->content().add<Text>(
            rt.fontLibrary(),
            TextOptions(std::string(game.title), style::Fonts::regText, 22).wrap(column - 32).aligned(TextAlign::Center).colored(inkColor));
        label->setAnchor(0.5, 0);
        label->setPosition(x, y + size + 14);

        PressOptions press;
        // A drag that begins on an icon can be passed to the list, so the icons do not block
        // scrolling. The abandon handler then restores the opacity lowered on press.
        press.handOffDistance = widgets::ScrollView::kHandOffDistance;
        press.handOff = list->handOff();
        press.onPress = [](DisplayObject& o) { o.setAlpha(0.75); };
        press.onAbandon = [](DisplayObject& o) { o.setAlpha(1); };
        // The release handler copies the game and a pointer to the context, not the panel, so the
        // context has to outlive the icons.
        services::Context* ctx = &m_ctx;
        press.onRelease = [ctx, game](PressControl& control) {
            if (auto o = control.object()) o->setAlpha(1);
            openGame(*ctx, game);
        };
        PressControl::attach(*icon, std::move(press));
    }
    // Rounding up gives an odd last entry its own row. Twelve entries make 6 rows and 2 * 28 + 6 *
    // 250 = 1556, plus the bottom safe area.
    const double rows = std::ceil(static_cast<double>(entries.size()) / 2);
    list->setScrollHeight(2 * listPadding + rows * cellHeight + rt.content().safeArea.bottom);
}

void GamesPanel::close() {
    // A second call during the fade must stop here, or it would empty a slot that another panel
    // may have filled since.
    if (m_closing) return;
    m_closing = true;
    m_ctx.myModules.clearPopup = nullptr;
    auto group = m_group.lock();
    if (!group || group->isRemoved()) return;
    // The same handler serves completion and cancellation, so an interrupted fade cannot leave a
    // half-transparent panel. Removing the group also lets go of the backdrop's hold on the panel.
    auto gone = [](engine::DisplayObject& panel) { panel.removeSelf(); };
    m_ctx.runtime.tweens().to(group, engine::TweenSpec().alpha(0).time(gamesPanelFadeMs).onComplete(gone).onCancel(gone));
}

std::shared_ptr<GamesPanel> mostrarJuegos(services::Context& ctx, double centreX, double centreY, double width,
                                          double height) {
    auto panel = std::make_shared<GamesPanel>(ctx);
    panel->build(centreX, centreY, width, height);
    std::weak_ptr<GamesPanel> weak = panel;
    // The slot holds the panel weakly, so a leftover entry neither keeps it alive nor reaches a
    // destroyed one.
    ctx.myModules.clearPopup = [weak] {
        if (auto p = weak.lock()) p->close();
    };
    return panel;
}

}  // namespace services::ui
