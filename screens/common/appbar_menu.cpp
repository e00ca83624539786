// The app bar's drop-down menu: the catcher, the box and its items, and the toggle between open
// and closed.
#include "screens/common/appbar.h"

#include "engine/press_control.h"

namespace appbar {
namespace {

using namespace engine;

const Color menuBorder{0, 0, 0, 0.1};
const Color menuText{0, 0, 0, 1};
constexpr const char* menuFont = "Roboto-Regular";
constexpr double menuFontSize = 21;
constexpr double menuTextInset = 30;
constexpr double menuGap = 5;

}  // namespace

// The box goes into the layer before the items, so the items lie over it. The layer is also kept
// in m_menuLayer, which toggle and menuAnimationEnded lock before they touch it.
void NavigationBar::buildMenu(Group& overlay, MenuLayer& menuLayer, const Options& options, Point anchor) {
    buildCatcher(overlay);
    Group& layer = *menuLayer.group;
    m_menuLayer = menuLayer.group;
    buildMenuBox(layer, options.navBarMenuTexts.size());
    for (std::size_t i = 0; i < options.navBarMenuTexts.size(); ++i) {
        // Texts and keys are matched by index, and there may be fewer keys than texts: with three
        // texts and two keys, item 2 gets an empty key. When a key has no entry in myFunctions the
        // action stays empty, and pressing the item just closes the menu.
        const std::string key = i < options.navBarMenuItems.size() ? options.navBarMenuItems[i] : std::string();
        std::function<void()> action;
        if (auto it = menuLayer.myFunctions.find(key); it != menuLayer.myFunctions.end()) action = it->second;
        buildMenuItem(layer, i, options.navBarMenuTexts[i], key, std::move(action));
    }

    layer.setAnchorChildren(true);
    layer.setAnchor(1, 0);
    // With anchor (1, 0) this places the top-right corner, so the menu grows out of that corner.
    // An anchor point of (400, 60) puts it at (395, 65).
    layer.setPosition(anchor.x - menuGap, anchor.y + menuGap);
    // The same scale and alpha that toggle animates to on closing, so the first opening starts
    // from the closed look.
    layer.setScale(menuClosedScale, menuClosedScale);
    layer.setAlpha(0);
    layer.setVisible(false);
}

// A full-screen, all but invisible rectangle that swallows touches while the menu is open.
void NavigationBar::buildCatcher(Group& overlay) {
    const Box screen = m_ctx.runtime.content().visibleBox();
    std::weak_ptr<NavigationBar> weak = weak_from_this();
    catcher = overlay.add<Rect>(screen.width(), screen.height());
    catcher->setName("appbar catcher");
    catcher->setPosition(screen.center().x, screen.center().y);
    catcher->setFillColor({1, 1, 1, 0.01});
    catcher->setVisible(false);
    catcher->setTapListener([](TapEvent&) { return true; });
    // While the menu is open only its items and the way out of it are there for a screen reader.
    catcher->access().role = AccessRole::Button;
    catcher->access().label = "Chiudi il menu";
    catcher->access().modal = true;
    PressOptions catcherPress;
    catcherPress.drift = DriftTest::Off;
    // attach returns the control only after the closure has been made, so the closure gets a
    // shared slot that is filled below. The slot is weak, so the closure does not keep the control
    // that owns it alive.
    auto catcherControl = std::make_shared<std::weak_ptr<PressControl>>();
    catcherPress.onRelease = [weak, catcherControl](PressControl& control) {
        auto self = weak.lock();
        if (!self) return;
        // Has to come before toggle: a second release while the menu is Closing would count as an
        // opening and bring it back.
        control.holdInactive();
        self->toggle(true);
        // Stray touches while the menu closes land here and go nowhere.
        self->m_ctx.runtime.timers().performWithDelay(catcherHoldMs, [weak, catcherControl](const TimerEvent&) {
            // Bar and control are checked separately, as either may be gone when the timer fires.
            auto bar = weak.lock();
            if (bar && bar->catcher) bar->catcher->setVisible(false);
            if (auto c = catcherControl->lock()) c->setActive(true);
        });
    };
    *catcherControl = PressControl::attach(*catcher, std::move(catcherPress));
}

// Laid out with the box's top-right corner at the layer's origin.
void NavigationBar::buildMenuBox(Group& layer, std::size_t items) {
    const double height = menuItemHeight * static_cast<double>(items) + 4;
    menuNavBar = layer.add<RoundedRect>(menuWidth, height, 5);
    menuNavBar->setName("appbar menu");
    menuNavBar->setAnchor(1, 0);
    menuNavBar->setPosition(0, 0);
    menuNavBar->setFillColor({1, 1, 1, 1});
    menuNavBar->setStroke(1, menuBorder);
    // Touches on the box that miss the items stop here instead of falling through to what lies
    // behind.
    menuNavBar->setTouchListener([](TouchEvent&) { return true; });
    menuNavBar->setTapListener([](TapEvent&) { return true; });
}

// An item closes the menu and, once it has closed, runs its action; it takes no touch meanwhile.
void NavigationBar::buildMenuItem(Group& layer, std::size_t i, const std::string& text, const std::string& key,
                                  std::function<void()> action) {
    // Centres are menuItemHeight apart, the first 32 below the layer's origin: item 2 sits at 32 +
    // 2 * menuItemHeight. The label takes the same value to stay level with its item.
    const double centreY = 32 + menuItemHeight * static_cast<double>(i);
    auto item = layer.add<Rect>(menuWidth, menuItemHeight);
    item->setName("appbar menu item " + key);
    item->setPosition(-menuWidth / 2, centreY);
    item->setAlpha(0);
    // At alpha 0 the rectangle is not drawn; this keeps it open to touches all the same.
    item->setHitTestable(true);
    item->access().role = AccessRole::Button;
    item->access().label = text;
    itemMenuNavBar.push_back(item);

    auto label = layer.add<Text>(m_ctx.runtime.fontLibrary(), TextOptions(text, menuFont, menuFontSize).colored(menuText));
    label->setName("appbar menu label " + key);
    label->setAnchor(0, 0.5);
    label->setPosition(-menuWidth + menuTextInset, centreY);
    itemTextMenuNavBar.push_back(label);

    std::weak_ptr<NavigationBar> weak = weak_from_this();
    PressOptions press;
    press.drift = DriftTest::Off;
    auto held = std::make_shared<std::weak_ptr<PressControl>>();
    press.onRelease = [weak, action = std::move(action), held](PressControl& control) {
        auto self = weak.lock();
        if (!self) return;
        control.holdInactive();
        // The control comes back after the action, or straight away when there is none. If the
        // layer is already gone, toggle returns without calling this.
        self->toggle(false, [action, held] {
            if (action) action();
            if (auto c = held->lock()) c->setActive(true);
        });
    };
    *held = PressControl::attach(*item, std::move(press));
}

// The direction comes from the state, not the caller: Closed or Closing turns to opening, Open or
// Opening to closing. `then` runs when this call's own animation ends, completed or cancelled,
// provided the bar still exists.
void NavigationBar::toggle(bool keepCatcher, std::function<void()> then) {
    auto layer = m_menuLayer.lock();
    if (!layer || layer->isRemoved()) return;
    const bool opening = m_menuState == MenuState::Closed || m_menuState == MenuState::Closing;
    // Numbers the animations so that a late one can be told apart. If an opening takes 1 and a
    // toggle before its end takes 2, the report of animation 1 no longer matches and leaves state
    // and visibility alone.
    const unsigned generation = ++m_menuGeneration;
    double scale = menuClosedScale, alpha = 0;
    if (opening) {
        // Shown before the animation starts, or the growth would not be seen; hiding waits for
        // menuAnimationEnded.
        layer->setVisible(true);
        m_menuState = MenuState::Opening;
        scale = 1;
        alpha = 1;
    } else {
        m_menuState = MenuState::Closing;
        if (!keepCatcher && catcher) catcher->setVisible(false);
    }
    // An animation still running goes on, but this newer one writes last and decides the end.
    std::weak_ptr<NavigationBar> weak = weak_from_this();
    auto ended = [weak, generation, then](bool interrupted) {
        if (auto self = weak.lock()) self->menuAnimationEnded(generation, interrupted, then);
    };
    m_ctx.runtime.tweens().to(layer, TweenSpec()
                                         .scale(scale)
                                         .alpha(alpha)
                                         .time(menuToggleMs)
                                         .easing(Easing::OutCubic)
                                         .onComplete([ended](DisplayObject&) { ended(false); })
                                         .onCancel([ended](DisplayObject&) { ended(true); }));
}

void NavigationBar::menuAnimationEnded(unsigned generation, bool interrupted, const std::function<void()>& then) {
    if (generation == m_menuGeneration) {
        auto layer = m_menuLayer.lock();
        const bool open = m_menuState == MenuState::Opening || m_menuState == MenuState::Open;
        // A cancelled animation stops part way, so the final scale and alpha are set by hand.
        if (layer && interrupted) {
            layer->setScale(open ? 1 : menuClosedScale, open ? 1 : menuClosedScale);
            layer->setAlpha(open ? 1 : 0);
        }
        m_menuState = open ? MenuState::Open : MenuState::Closed;
        if (layer && !open) layer->setVisible(false);
    }
    // Outside the generation check, so that an item's action runs and its control comes back even
    // when a newer toggle has overtaken the closing. State and visibility are settled first, so
    // the callback may call toggle again.
    if (then) then();
}

}  // namespace appbar
