/*
 * Builds a screen's navigation bar as one group: status band, bar, buttons, title and shadow, then
 * the menu where the screen asks for one. The order in build() matters: statusBarHeight is set
 * before the builders read it, and buildBand must come before the buttons, which look up the
 * position of `back` to put their touch areas beneath it. A Frame carries the edges and centre
 * line the builders share, and buildRightButtons returns the corner from which the menu hangs.
 */
#include "screens/common/appbar.h"

#include "engine/press_control.h"
#include "screens/common/icon_button.h"

namespace appbar {
namespace {

using namespace engine;

const Color defaultTop{0.8235, 0.0117, 0, 1};
const Color defaultBottom{0.1137, 0.0039, 0, 1};

std::string iconPath(const std::string& icon) { return "assets/icon-font/" + icon + ".png"; }

// What a screen reader calls a bar button that its screen did not name.
std::string labelFor(const appbar::ButtonRecord& record) {
    if (!record.label.empty()) return record.label;
    if (record.icon == "arrow_back") return "Indietro";
    if (record.icon == "more_vert") return "Altre opzioni";
    if (record.icon == "palette") return "Tema";
    if (record.icon == "notification") return "Notifiche";
    if (record.icon == "done") return "Cerca";
    // An icon not listed above is read out by its file name, so such a button needs a label of its
    // own.
    return record.icon;
}

}  // namespace

std::shared_ptr<NavigationBar> newNavigationBar(services::Context& ctx, Group* overlay, MenuLayer* menuLayer,
                                                Options options) {
    auto bar = std::make_shared<NavigationBar>(ctx);
    // Kept out of the constructor because buildRightButtons calls weak_from_this(), which gives an
    // empty pointer until a shared_ptr owns the bar.
    bar->build(overlay, menuLayer, std::move(options));
    return bar;
}

void NavigationBar::build(Group* overlay, MenuLayer* menuLayer, Options options) {
    const ContentArea& area = m_ctx.runtime.content();
    statusBarHeight = options.includeStatusBar ? area.statusBarHeight : 0;
    Frame frame;
    // The edges are those of the visible screen; only width, x and y follow the options. A custom
    // x therefore moves the band and the bar, but not the buttons or the title.
    frame.left = area.originX;
    frame.right = area.originX + area.actualWidth;
    frame.top = area.originY;
    frame.width = options.width.value_or(area.actualWidth);
    frame.x = options.x.value_or(area.centre().x);
    // With top 0, a status bar of 24 and a tool bar of 56, the centre line is 0 + 24 + 28 = 52.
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

    // Inserted last, so the parent receives a finished bar.
    if (options.parent) options.parent->insert(group);
}

void NavigationBar::buildBand(const Options& options, const Frame& frame) {
    auto band = group->add<Rect>(frame.width, statusBarHeight);
    band->setName("appbar status");
    // Anchored at the middle of its top edge, so the band grows downwards from the top of the
    // screen.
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
    // Only the drawing is hidden: `back` must stay in the group, since addButton asks for its
    // index.
    if (options.isTransparent) {
        band->setAlpha(0);
        back->setAlpha(0);
    }
}

// An icon at 80% over an invisible touch area that lies behind the bar: unseen, and still first
// to take a touch on the button.
std::shared_ptr<screens::IconButton> NavigationBar::addButton(const std::string& name, const ButtonRecord& record,
                                                              const std::string& touchName, double touchSize, Point at,
                                                              std::function<void()> action) {
    screens::IconButtonOptions o;
    o.at = at;
    o.image = iconPath(record.icon);
    o.label = labelFor(record);
    o.iconName = name;
    o.iconWidth = o.iconHeight = iconSize;
    o.iconOpacity = iconOpacity;
    o.zoneName = touchName;
    o.zoneWidth = o.zoneHeight = touchSize;
    // Looked up afresh for each button, because a touch area inserted below `back` moves it up by
    // one.
    o.zoneIndex = static_cast<std::size_t>(group->indexOf(*back));
    o.action = std::move(action);
    return screens::IconButton::create(m_ctx.runtime, *group, std::move(o));
}

void NavigationBar::buildLeftButton(const ButtonRecord& record, const Frame& frame) {
    // The centre is 24 + 19 = 43 from the left, so the touch area of 48 reaches from 19 to 67.
    const Point at{frame.left + style::Fonts::horizPadd + iconSize / 2, frame.y};
    leftIcon = addButton("appbar left " + record.icon, record, "appbar left touch", leftTouchSize, at,
                         record.listener)->icon();
}

Point NavigationBar::buildRightButtons(const Options& options, const Frame& frame, bool withOverlay) {
    // rightPadding stays unset here, and the empty corner goes unused because the menu needs a
    // right button.
    if (options.rightButton.empty()) return {};
    // The bar owns the group that holds the buttons; a shared_ptr inside a button's action would
    // close a cycle and keep the bar alive for good.
    std::weak_ptr<NavigationBar> weak = weak_from_this();
    const double margin = options.rightButton.front().bigIcon ? bigIconMargin : style::Fonts::horizPadd;
    // With the right edge at 720 and the usual margin, the centres fall at 677, 609 and 541. The
    // first button's bigIcon shifts the whole row.
    double centre = frame.right - (margin + iconSize / 2);
    const Point firstTouchCorner{centre + rightTouchSize / 2, frame.y + rightTouchSize / 2};
    for (std::size_t i = 0; i < options.rightButton.size(); ++i, centre -= rightSpacing) {
        const ButtonRecord& record = options.rightButton[i];
        std::function<void()> action = record.rightButtonActionTable;
        // Given an overlay, the first button toggles the menu and its own rightButtonActionTable
        // is not used, so a screen with an overlay must put its menu button first.
        if (i == 0 && withOverlay) {
            action = [weak] {
                auto self = weak.lock();
                if (!self || !self->hasMenu()) return;
                // Shown before toggle(), which hides the catcher again when this press closes the
                // menu; the other order would leave it up over a closing menu.
                self->catcher->setVisible(true);
                self->toggle();
            };
        }
        rightIcons.push_back(addButton("appbar right " + record.icon, record, "appbar right " + record.icon + " touch",
                                       rightTouchSize, {centre, frame.y}, std::move(action))
                                 ->icon());
        // Each pass overwrites this, so it ends as the distance from the right edge to the far
        // side of the leftmost touch area: 77 for one button, 213 for three.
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
    // Measured from the top edge and not from frame.y, so a custom y does not move the shadow.
    shadow->setPosition(area.centre().x, frame.top + statusBarHeight + options.toolBarHeight);
    shadow->setFill(Fill::linear({0, 0, 0, 0.5}, {0, 0, 0, 0}));
    shadow->setAlpha(0.5);
}

}  // namespace appbar
