#include "screens/common/appbar.h"

#include "engine/press_control.h"
#include "screens/common/icon_button.h"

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

}  // namespace

std::shared_ptr<NavigationBar> newNavigationBar(services::Context& ctx, Group* overlay, MenuLayer* menuLayer,
                                                Options options) {
    auto bar = std::make_shared<NavigationBar>(ctx);
    bar->build(overlay, menuLayer, std::move(options));
    return bar;
}

void NavigationBar::build(Group* overlay, MenuLayer* menuLayer, Options options) {
    const ContentArea& area = m_ctx.runtime.content();
    statusBarHeight = options.includeStatusBar ? area.statusBarHeight : 0;
    Frame frame;
    frame.left = area.originX;
    frame.right = area.originX + area.actualWidth;
    frame.top = area.originY;
    frame.width = options.width.value_or(area.actualWidth);
    frame.x = options.x.value_or(area.centre().x);
    frame.y = options.y.value_or(frame.top + statusBarHeight + options.toolBarHeight / 2);

    group = std::make_shared<Group>();
    group->setName("appbar");
    buildBand(options, frame);
    if (options.leftButton) buildLeftButton(*options.leftButton, frame);
    const Point firstTouchCorner = buildRightButtons(options, frame, overlay != nullptr);
    buildTitle(options, frame);
    buildShadow(options, frame);

    if (overlay && menuLayer && menuLayer->group && !options.rightButton.empty() &&
        options.rightButton.front().icon == "more_vert")
        buildMenu(*overlay, *menuLayer, options, firstTouchCorner);

    if (options.parent) options.parent->insert(group);
}

void NavigationBar::buildBand(const Options& options, const Frame& frame) {
    auto band = group->add<Rect>(frame.width, statusBarHeight);
    band->setName("appbar status");
    band->setAnchor(0.5, 0);
    band->setPosition(frame.x, frame.top);
    band->setFillColor(options.statusBarBackg);

    back = group->add<Rect>(frame.width, options.toolBarHeight);
    back->setName("appbar bar");
    back->setPosition(frame.x, frame.y);
    if (!options.background.empty())
        back->setFill(Fill::image(options.background));
    else if (options.backgroundColor)
        back->setFillColor(*options.backgroundColor);
    else
        back->setFill(Fill::linear(defaultTop, defaultBottom));
    if (options.isTransparent) {
        band->setAlpha(0);
        back->setAlpha(0);
    }
}

// An icon at 80% over an invisible touch area that lies behind the bar: unseen, and still first
// to take a touch on the button.
std::shared_ptr<screens::IconButton> NavigationBar::addButton(const std::string& name, const std::string& icon,
                                                              const std::string& touchName, double touchSize, Point at,
                                                              std::function<void()> action) {
    screens::IconButtonOptions o;
    o.at = at;
    o.image = iconPath(icon);
    o.iconName = name;
    o.iconWidth = o.iconHeight = iconSize;
    o.iconOpacity = iconOpacity;
    o.zoneName = touchName;
    o.zoneWidth = o.zoneHeight = touchSize;
    o.zoneIndex = static_cast<std::size_t>(group->indexOf(*back));
    o.action = std::move(action);
    return screens::IconButton::create(m_ctx.runtime, *group, std::move(o));
}

void NavigationBar::buildLeftButton(const ButtonRecord& record, const Frame& frame) {
    const Point at{frame.left + style::Fonts::horizPadd + iconSize / 2, frame.y};
    leftIcon = addButton("appbar left " + record.icon, record.icon, "appbar left touch", leftTouchSize, at,
                         record.listener)->icon();
}

Point NavigationBar::buildRightButtons(const Options& options, const Frame& frame, bool withOverlay) {
    if (options.rightButton.empty()) return {};
    std::weak_ptr<NavigationBar> weak = weak_from_this();
    const double margin = options.rightButton.front().bigIcon ? bigIconMargin : style::Fonts::horizPadd;
    double centre = frame.right - (margin + iconSize / 2);
    const Point firstTouchCorner{centre + rightTouchSize / 2, frame.y + rightTouchSize / 2};
    for (std::size_t i = 0; i < options.rightButton.size(); ++i, centre -= rightSpacing) {
        const ButtonRecord& record = options.rightButton[i];
        std::function<void()> action = record.rightButtonActionTable;
        if (i == 0 && withOverlay) {
            action = [weak] {
                auto self = weak.lock();
                if (!self || !self->hasMenu()) return;
                self->catcher->setVisible(true);
                self->toggle();
            };
        }
        rightIcons.push_back(addButton("appbar right " + record.icon, record.icon, "appbar right " + record.icon + " touch",
                                       rightTouchSize, {centre, frame.y}, std::move(action))
                                 ->icon());
        rightPadding = frame.right - (centre - rightTouchSize / 2);
    }
    return firstTouchCorner;
}

void NavigationBar::buildTitle(const Options& options, const Frame& frame) {
    appbar = group->add<Text>(m_ctx.runtime.fontLibrary(),
                              TextOptions(options.title, options.font, options.fontSize).colored(options.titleColor));
    appbar->setName("appbar title");
    appbar->setAnchor(0, 0.5);
    appbar->setPosition(frame.left + (options.leftButton ? titleLeftWithBack : 1.5 * style::Fonts::horizPadd), frame.y);
}

void NavigationBar::buildShadow(const Options& options, const Frame& frame) {
    const ContentArea& area = m_ctx.runtime.content();
    shadow = group->add<Rect>(area.actualWidth, shadowHeight);
    shadow->setName("appbar shadow");
    shadow->setAnchor(0.5, 0);
    shadow->setPosition(area.centre().x, frame.top + statusBarHeight + options.toolBarHeight);
    shadow->setFill(Fill::linear({0, 0, 0, 0.5}, {0, 0, 0, 0}));
    shadow->setAlpha(0.5);
}

void NavigationBar::buildMenu(Group& overlay, MenuLayer& menuLayer, const Options& options, Point anchor) {
    buildCatcher(overlay);
    Group& layer = *menuLayer.group;
    m_menuLayer = menuLayer.group;
    buildMenuBox(layer, options.navBarMenuTexts.size());
    for (std::size_t i = 0; i < options.navBarMenuTexts.size(); ++i) {
        const std::string key = i < options.navBarMenuItems.size() ? options.navBarMenuItems[i] : std::string();
        std::function<void()> action;
        if (auto it = menuLayer.myFunctions.find(key); it != menuLayer.myFunctions.end()) action = it->second;
        buildMenuItem(layer, i, options.navBarMenuTexts[i], key, std::move(action));
    }

    layer.setAnchorChildren(true);
    layer.setAnchor(1, 0);
    layer.setPosition(anchor.x - menuGap, anchor.y + menuGap);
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
    PressOptions catcherPress;
    catcherPress.drift = DriftTest::Off;
    auto catcherControl = std::make_shared<std::weak_ptr<PressControl>>();
    catcherPress.onRelease = [weak, catcherControl](PressControl& control) {
        auto self = weak.lock();
        if (!self) return;
        control.holdInactive();
        self->toggle(true);
        // Stray touches while the menu closes land here and go nowhere.
        self->m_ctx.runtime.timers().performWithDelay(catcherHoldMs, [weak, catcherControl](const TimerEvent&) {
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
    menuNavBar->setTouchListener([](TouchEvent&) { return true; });
    menuNavBar->setTapListener([](TapEvent&) { return true; });
}

// An item closes the menu and, once it has closed, runs its action; it takes no touch meanwhile.
void NavigationBar::buildMenuItem(Group& layer, std::size_t i, const std::string& text, const std::string& key,
                                  std::function<void()> action) {
    const double centreY = 32 + menuItemHeight * static_cast<double>(i);
    auto item = layer.add<Rect>(menuWidth, menuItemHeight);
    item->setName("appbar menu item " + key);
    item->setPosition(-menuWidth / 2, centreY);
    item->setAlpha(0);
    item->setHitTestable(true);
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
        self->toggle(false, [action, held] {
            if (action) action();
            if (auto c = held->lock()) c->setActive(true);
        });
    };
    *held = PressControl::attach(*item, std::move(press));
}

void NavigationBar::toggle(bool keepCatcher, std::function<void()> then) {
    auto layer = m_menuLayer.lock();
    if (!layer || layer->isRemoved()) return;
    const bool opening = m_menuState == MenuState::Closed || m_menuState == MenuState::Closing;
    const unsigned generation = ++m_menuGeneration;
    double scale = menuClosedScale, alpha = 0;
    if (opening) {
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
        if (layer && interrupted) {
            layer->setScale(open ? 1 : menuClosedScale, open ? 1 : menuClosedScale);
            layer->setAlpha(open ? 1 : 0);
        }
        m_menuState = open ? MenuState::Open : MenuState::Closed;
        if (layer && !open) layer->setVisible(false);
    }
    if (then) then();
}

}  // namespace appbar
