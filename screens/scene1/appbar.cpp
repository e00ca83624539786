/*
 * Builds a navigation bar with its icons, title and shadow, and optionally a drop-down menu opened
 * by the first right button. build lays out the bar and calls buildMenu when the conditions for a
 * menu are met. From then on toggle runs the menu: it flips the state, starts an animation and
 * leaves the end to menuAnimationEnded. A generation counter shared by these two lets only the
 * newest animation settle the state. While the menu is open, an almost invisible catcher over the
 * screen turns an outside touch into a close.
 */
#include "screens/scene1/appbar.h"

#include "engine/press_control.h"

namespace appbar {
namespace {

using namespace engine;

const Color defaultTop{0.8235, 0.0117, 0, 1};
const Color defaultBottom{0.1137, 0.0039, 0, 1};
const Color menuBorder{0, 0, 0, 0.1};
const Color menuText{0, 0, 0, 1};
constexpr const char* menuFont = "Roboto-Regular";
constexpr double menuFontSize = 21;
constexpr double menuTextInset = 30;
constexpr double menuGap = 5;

std::string iconPath(const std::string& icon) { return "assets/icon-font/" + icon + ".png"; }

// An invisible square that still takes touches.
std::shared_ptr<Rect> touchArea(double size, Point at, const std::string& name) {
    // The area is created without a parent, because the caller inserts it at a chosen depth
    // instead of on top.
    auto area = std::make_shared<Rect>(size, size);
    area->setName(name);
    area->setPosition(at.x, at.y);
    area->setAlpha(0);
    area->setHitTestable(true);
    return area;
}

}  // namespace

std::shared_ptr<NavigationBar> newNavigationBar(services::Context& ctx, Group* overlay, MenuLayer* menuLayer,
                                                Options options) {
    // Building is a separate step after construction, since weak_from_this yields a usable pointer
    // only once a shared pointer owns the bar.
    auto bar = std::make_shared<NavigationBar>(ctx);
    bar->build(overlay, menuLayer, std::move(options));
    return bar;
}

void NavigationBar::build(Group* overlay, MenuLayer* menuLayer, Options options) {
    Runtime& rt = m_ctx.runtime;
    const ContentArea& area = rt.content();
    const double left = area.originX, right = area.originX + area.actualWidth, top = area.originY;
    // Without the status bar this is 0, so the band has no height and the bar itself starts at the
    // top of the screen.
    statusBarHeight = options.includeStatusBar ? area.statusBarHeight : 0;
    const double barWidth = options.width.value_or(area.actualWidth);
    const double x = options.x.value_or(area.centre().x);
    // The position is the bar's centre, hence the half height: a status bar of 40 and a tool bar
    // of 100 put it 90 below the top.
    const double y = options.y.value_or(top + statusBarHeight + options.toolBarHeight / 2);
    std::weak_ptr<NavigationBar> weak = weak_from_this();

    group = std::make_shared<Group>();
    group->setName("appbar");

    auto band = group->add<Rect>(barWidth, statusBarHeight);
    band->setName("appbar status");
    band->setAnchor(0.5, 0);
    band->setPosition(x, top);
    band->setFillColor(options.statusBarBackg);

    back = group->add<Rect>(barWidth, options.toolBarHeight);
    back->setName("appbar bar");
    back->setPosition(x, y);
    // An image wins over a colour, and the gradient is used only when neither is given.
    if (!options.background.empty())
        back->setFill(Fill::image(options.background));
    else if (options.backgroundColor)
        back->setFillColor(*options.backgroundColor);
    else
        back->setFill(Fill::linear(defaultTop, defaultBottom));
    // Only the band and the bar fade out. Icons, title and shadow are siblings in the group, so
    // they keep their own opacity.
    if (options.isTransparent) {
        band->setAlpha(0);
        back->setAlpha(0);
    }

    // Touch areas lie behind the bar: unseen, and still first to take a touch on a button.
    auto behindBar = [this](const std::shared_ptr<Rect>& touch) {
        // Inserting at the bar's current index places the area just beneath it. The index is
        // looked up each time because earlier insertions have moved the bar up.
        group->insert(static_cast<std::size_t>(group->indexOf(*back)), touch);
    };

    if (options.leftButton) {
        const Point at{left + style::Fonts::horizPadd + iconSize / 2, y};
        auto touch = touchArea(leftTouchSize, at, "appbar left touch");
        behindBar(touch);
        leftIcon = group->add<Image>(iconPath(options.leftButton->icon), iconSize, iconSize);
        leftIcon->setName("appbar left " + options.leftButton->icon);
        leftIcon->setPosition(at.x, at.y);
        leftIcon->setAlpha(iconOpacity);
        PressOptions press;
        press.onRelease = [listener = options.leftButton->listener](PressControl&) {
            if (listener) listener();
        };
        PressControl::attach(*touch, std::move(press));
    }

    Point firstTouchCorner{};
    if (!options.rightButton.empty()) {
        // The first button's bigIcon flag sets the margin for the whole row.
        const double margin = options.rightButton.front().bigIcon ? bigIconMargin : style::Fonts::horizPadd;
        double centre = right - (margin + iconSize / 2);
        // The bottom-right corner of the first button's touch area is kept as the point from which
        // the menu hangs.
        firstTouchCorner = {centre + rightTouchSize / 2, y + rightTouchSize / 2};
        // Buttons run from right to left: the first in the list is the rightmost, and each later
        // centre lies rightSpacing further left.
        for (std::size_t i = 0; i < options.rightButton.size(); ++i, centre -= rightSpacing) {
            const ButtonRecord& record = options.rightButton[i];
            const Point at{centre, y};
            auto touch = touchArea(rightTouchSize, at, "appbar right " + record.icon + " touch");
            behindBar(touch);
            auto icon = group->add<Image>(iconPath(record.icon), iconSize, iconSize);
            icon->setName("appbar right " + record.icon);
            icon->setPosition(at.x, at.y);
            icon->setAlpha(iconOpacity);
            rightIcons.push_back(icon);

            PressOptions press;
            // When an overlay is given, the first button works the menu and its own action is not
            // called. The catcher is shown here because toggle never shows it, only hides it.
            if (i == 0 && overlay) {
                press.onRelease = [weak](PressControl&) {
                    auto self = weak.lock();
                    if (!self || !self->hasMenu()) return;
                    self->catcher->setVisible(true);
                    self->toggle();
                };
            } else {
                press.onRelease = [action = record.rightButtonActionTable](PressControl&) {
                    if (action) action();
                };
            }
            PressControl::attach(*touch, std::move(press));
            // Overwritten on each pass, so it ends as the distance from the screen's right edge to
            // the left edge of the leftmost touch area.
            rightPadding = right - (centre - rightTouchSize / 2);
        }
    }

    appbar = group->add<Text>(rt.fontLibrary(), TextOptions(options.title, options.font, options.fontSize)
                                                    .colored(options.titleColor));
    appbar->setName("appbar title");
    appbar->setAnchor(0, 0.5);
    appbar->setPosition(left + (options.leftButton ? titleLeftWithBack : 1.5 * style::Fonts::horizPadd), y);

    shadow = group->add<Rect>(area.actualWidth, shadowHeight);
    shadow->setName("appbar shadow");
    shadow->setAnchor(0.5, 0);
    shadow->setPosition(area.centre().x, top + statusBarHeight + options.toolBarHeight);
    shadow->setFill(Fill::linear({0, 0, 0, 0.5}, {0, 0, 0, 0}));
    shadow->setAlpha(0.5);

    // A menu needs an overlay for the catcher, a live layer for its items, and "more_vert" as the
    // first right icon.
    if (overlay && menuLayer && menuLayer->group && !options.rightButton.empty() &&
        options.rightButton.front().icon == "more_vert")
        buildMenu(*overlay, *menuLayer, options, firstTouchCorner);

    if (options.parent) options.parent->insert(group);
}

void NavigationBar::buildMenu(Group& overlay, MenuLayer& menuLayer, const Options& options, Point anchor) {
    Runtime& rt = m_ctx.runtime;
    const ContentArea& area = rt.content();
    std::weak_ptr<NavigationBar> weak = weak_from_this();

    const Box screen = area.visibleBox();
    catcher = overlay.add<Rect>(screen.width(), screen.height());
    catcher->setName("appbar catcher");
    catcher->setPosition(screen.center().x, screen.center().y);
    catcher->setFillColor({1, 1, 1, 0.01});
    catcher->setVisible(false);
    // Returning true consumes the tap, so it does not go on to what lies under the catcher.
    catcher->setTapListener([](TapEvent&) { return true; });
    PressOptions catcherPress;
    catcherPress.drift = DriftTest::Off;
    // The callback needs its own control later, but that exists only once attach returns. This
    // shared slot is filled afterwards, and holding the control weakly avoids a cycle through its
    // own callback.
    auto catcherControl = std::make_shared<std::weak_ptr<PressControl>>();
    catcherPress.onRelease = [weak, catcherControl](PressControl& control) {
        auto self = weak.lock();
        if (!self) return;
        // The control stays inactive until the timer below wakes it, so a second touch during the
        // close cannot toggle the menu open again.
        control.holdInactive();
        // Passing true leaves the catcher visible through the closing animation; the timer hides
        // it instead.
        self->toggle(true);
        // Stray touches while the menu closes land here and go nowhere.
        self->m_ctx.runtime.timers().performWithDelay(catcherHoldMs, [weak, catcherControl](const TimerEvent&) {
            auto bar = weak.lock();
            if (bar && bar->catcher) bar->catcher->setVisible(false);
            if (auto c = catcherControl->lock()) c->setActive(true);
        });
    };
    *catcherControl = PressControl::attach(*catcher, std::move(catcherPress));

    Group& layer = *menuLayer.group;
    m_menuLayer = menuLayer.group;
    // Copied from the caller's record and looked up once per item below, so functions added to the
    // record later have no effect on this menu.
    const std::map<std::string, std::function<void()>> functions = menuLayer.myFunctions;
    const std::size_t n = options.navBarMenuTexts.size();
    const double height = menuItemHeight * static_cast<double>(n) + 4;

    // Laid out with the box's top-right corner at the layer's origin.
    menuNavBar = layer.add<RoundedRect>(menuWidth, height, 5);
    menuNavBar->setName("appbar menu");
    menuNavBar->setAnchor(1, 0);
    menuNavBar->setPosition(0, 0);
    menuNavBar->setFillColor({1, 1, 1, 1});
    menuNavBar->setStroke(1, menuBorder);
    // The box consumes touches and taps that miss an item, so they do not reach the catcher and
    // close the menu.
    menuNavBar->setTouchListener([](TouchEvent&) { return true; });
    menuNavBar->setTapListener([](TapEvent&) { return true; });

    for (std::size_t i = 0; i < n; ++i) {
        // There may be fewer keys than texts. Such a row is still built, and a key with no entry
        // in the map leaves its action empty, so a touch just closes the menu.
        const std::string key = i < options.navBarMenuItems.size() ? options.navBarMenuItems[i] : std::string();
        const double centreY = 32 + menuItemHeight * static_cast<double>(i);
        auto item = layer.add<Rect>(menuWidth, menuItemHeight);
        item->setName("appbar menu item " + key);
        // The box's right edge is at x = 0, so everything inside it has a negative x; half the
        // width to the left is its middle.
        item->setPosition(-menuWidth / 2, centreY);
        item->setAlpha(0);
        item->setHitTestable(true);
        itemMenuNavBar.push_back(item);

        auto label = layer.add<Text>(rt.fontLibrary(),
                                     TextOptions(options.navBarMenuTexts[i], menuFont, menuFontSize).colored(menuText));
        label->setName("appbar menu label " + key);
        label->setAnchor(0, 0.5);
        label->setPosition(-menuWidth + menuTextInset, centreY);
        itemTextMenuNavBar.push_back(label);

        std::function<void()> action;
        if (auto it = functions.find(key); it != functions.end()) action = it->second;
        PressOptions press;
        press.drift = DriftTest::Off;
        auto held = std::make_shared<std::weak_ptr<PressControl>>();
        press.onRelease = [weak, action, held](PressControl& control) {
            auto self = weak.lock();
            if (!self) return;
            // The item stays inactive until the menu has closed, so a double touch runs its action
            // once.
            control.holdInactive();
            // The action waits for the end of the closing animation, and the item is made active
            // again only after the action has returned.
            self->toggle(false, [action, held] {
                if (action) action();
                if (auto c = held->lock()) c->setActive(true);
            });
        };
        *held = PressControl::attach(*item, std::move(press));
    }

    // With the anchor at the top right, scaling holds that corner still and the menu grows out of
    // the button instead of from its middle.
    layer.setAnchorChildren(true);
    layer.setAnchor(1, 0);
    layer.setPosition(anchor.x - menuGap, anchor.y + menuGap);
    // These values match the closed state toggle animates back to, so the first opening looks like
    // any later one.
    layer.setScale(menuClosedScale, menuClosedScale);
    layer.setAlpha(0);
    layer.setVisible(false);
}

void NavigationBar::toggle(bool keepCatcher, std::function<void()> then) {
    auto layer = m_menuLayer.lock();
    // With the layer gone nothing is animated, and the callback is not called either.
    if (!layer || layer->isRemoved()) return;
    // A menu still closing counts as closed, so a toggle halfway through reverses it; one still
    // opening is closed in the same way.
    const bool opening = m_menuState == MenuState::Closed || m_menuState == MenuState::Closing;
    // Each toggle takes a new number, which its animation carries to the end. If a second toggle
    // raises it from 4 to 5, the end of animation 4 is recognised as outdated.
    const unsigned generation = ++m_menuGeneration;
    double scale = menuClosedScale, alpha = 0;
    if (opening) {
        // The layer is hidden while closed, so it must be shown before the animation or nothing
        // would be seen until the end.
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
    // Completion and cancellation share one handler, so a cancelled animation still reaches the
    // callback. The bar is held weakly, and if it is gone neither the state change nor the
    // callback runs.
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
    // An outdated animation must not touch the state: the end of an old closing run would
    // otherwise hide a menu that has since been reopened.
    if (generation == m_menuGeneration) {
        auto layer = m_menuLayer.lock();
        const bool open = m_menuState == MenuState::Opening || m_menuState == MenuState::Open;
        // A cancelled animation stops partway, so scale and opacity are set straight to the values
        // it was heading for.
        if (layer && interrupted) {
            layer->setScale(open ? 1 : menuClosedScale, open ? 1 : menuClosedScale);
            layer->setAlpha(open ? 1 : 0);
        }
        m_menuState = open ? MenuState::Open : MenuState::Closed;
        // Hidden only now, so that the closing animation can be seen through to its end.
        if (layer && !open) layer->setVisible(false);
    }
    // Runs even for an outdated or interrupted animation. Inside the check above, a chosen item
    // could lose its action and stay inactive after a quick second toggle.
    if (then) then();
}

}  // namespace appbar
