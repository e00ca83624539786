#pragma once
// The module `appbar`: `newNavigationBar` builds the bar at the top of a screen from an options
// record — a band as tall as the system status bar, the bar with an optional back button, a
// title, up to three icon buttons at the right and a thin shadow under it — and, on screens that
// give an overlay layer and a "more_vert" first button, the drop-down menu that button opens.
//
// Geometry, in content units, against the visible screen's left and right edges and top:
//   band      `width` x status height at the top, in `statusBarBackg`
//   bar       `width` x `toolBarHeight`, centred at (`x`, `y`)
//   left      icon 38 square, left edge 24 from the left; touch area 48 x 48 behind the bar
//   right     icons 38 square, the first centred 24 + 19 from the right (8 + 19 with `bigIcon`),
//             each next 68 further left; touch areas 68 x 68 behind the bar
//   title     anchored at its left, 115 from the left with a back button, 36 without
//   shadow    full width, 6 high, its top at status height + `toolBarHeight`
//   menu      box 250 x (60 n + 4), items 250 x 60; the menu layer's top-right corner 5 left of
//             and 5 below the bottom-right corner of the first right button's touch area
//
// Every control follows the press-and-release rule (engine/press_control.h). The menu opens and
// closes over 250 ms (cubic ease-out); a toggle while it moves starts the other way from where
// it is. An item's action runs once the menu has closed.

#include "services/context.h"
#include "engine/group.h"
#include "engine/image.h"
#include "engine/shapes.h"
#include "engine/text.h"
#include "engine/tweens.h"
#include "screens/common/icon_button.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace appbar {

inline constexpr double iconSize = 38;  // `fontSizeIconAppBar`
inline constexpr double iconOpacity = 0.8;
inline constexpr double leftTouchSize = 48;
inline constexpr double rightTouchSize = 68;
inline constexpr double rightSpacing = 68;
inline constexpr double bigIconMargin = 8;
inline constexpr double titleLeftWithBack = 115;
inline constexpr double shadowHeight = 6;
inline constexpr double menuWidth = 250;
inline constexpr double menuItemHeight = 60;
inline constexpr double menuToggleMs = 250;
inline constexpr double catcherHoldMs = 200;
inline constexpr double menuClosedScale = 0.001;

struct ButtonRecord {
    std::string icon;                              // "assets/icon-font/" + icon + ".png"
    std::function<void()> listener;                // left button
    std::function<void()> rightButtonActionTable;  // right buttons
    bool bigIcon = false;                          // first right button only
    std::string label;                             // for a screen reader; default: the icon's usual one
    // Screens may pass these; the bar always draws its icon images.
    std::optional<engine::Color> color;
    std::string font;
};

struct Options {
    double toolBarHeight = 0;                // required
    bool includeStatusBar = true;
    std::optional<double> width;             // default: the visible width
    std::optional<double> x;                 // default: the content area's horizontal centre
    std::optional<double> y;                 // default: top + status height + toolBarHeight / 2
    bool isTransparent = false;
    std::string background;                  // an image file; wins over backgroundColor
    std::optional<engine::Color> backgroundColor;
    engine::Color statusBarBackg = style::Colors::colorP700;
    std::string title;
    engine::Color titleColor{1, 1, 1, 1};
    std::string font;                        // default: the platform's font
    double fontSize = 18;
    std::optional<ButtonRecord> leftButton;
    std::vector<ButtonRecord> rightButton;   // the first is the rightmost
    std::vector<std::string> navBarMenuTexts;
    std::vector<std::string> navBarMenuItems;
    engine::Group* parent = nullptr;         // required
};

// The menu layer: the group that receives the menu, and the table of the menu's actions by key,
// which the bar reads once, when it builds the menu.
struct MenuLayer {
    std::shared_ptr<engine::Group> group;
    std::map<std::string, std::function<void()>> myFunctions;
};

// The bar group and the members screens read.
class NavigationBar : public std::enable_shared_from_this<NavigationBar> {
public:
    explicit NavigationBar(services::Context& ctx) : m_ctx(ctx) {}
    NavigationBar(const NavigationBar&) = delete;
    NavigationBar& operator=(const NavigationBar&) = delete;

    std::shared_ptr<engine::Group> group;
    std::shared_ptr<engine::Text> appbar;  // the title
    double statusBarHeight = 0;
    std::optional<double> rightPadding;    // only with right buttons
    std::shared_ptr<engine::Rect> back;
    std::shared_ptr<engine::Rect> shadow;
    std::shared_ptr<engine::RoundedRect> menuNavBar;
    std::vector<std::shared_ptr<engine::Rect>> itemMenuNavBar;
    std::vector<std::shared_ptr<engine::Text>> itemTextMenuNavBar;
    std::shared_ptr<engine::Rect> catcher;
    std::shared_ptr<engine::Image> leftIcon;
    std::vector<std::shared_ptr<engine::Image>> rightIcons;

    enum class MenuState { Closed, Opening, Open, Closing };
    MenuState menuState() const { return m_menuState; }
    bool hasMenu() const { return static_cast<bool>(menuNavBar); }
    // Opens a closed or closing menu, closes an open or opening one. A close without
    // `keepCatcher` hides the catcher at once. `then` runs once this animation has ended.
    void toggle(bool keepCatcher = false, std::function<void()> then = {});

private:
    friend std::shared_ptr<NavigationBar> newNavigationBar(services::Context&, engine::Group*, MenuLayer*, Options);
    // The edges and centre line the builders share.
    struct Frame {
        double left = 0, right = 0, top = 0;
        double width = 0, x = 0, y = 0;
    };
    void build(engine::Group* overlay, MenuLayer* menuLayer, Options options);
    void buildBand(const Options& options, const Frame& frame);
    std::shared_ptr<screens::IconButton> addButton(const std::string& name, const ButtonRecord& record,
                                                   const std::string& touchName, double touchSize, engine::Point at,
                                                   std::function<void()> action);
    void buildLeftButton(const ButtonRecord& record, const Frame& frame);
    // Returns the bottom-right corner of the first button's touch area, where the menu hangs.
    engine::Point buildRightButtons(const Options& options, const Frame& frame, bool withOverlay);
    void buildTitle(const Options& options, const Frame& frame);
    void buildShadow(const Options& options, const Frame& frame);
    void buildMenu(engine::Group& overlay, MenuLayer& menuLayer, const Options& options, engine::Point anchor);
    void buildCatcher(engine::Group& overlay);
    void buildMenuBox(engine::Group& layer, std::size_t items);
    void buildMenuItem(engine::Group& layer, std::size_t index, const std::string& text, const std::string& key,
                       std::function<void()> action);
    void menuAnimationEnded(unsigned generation, bool interrupted, const std::function<void()>& then);

    services::Context& m_ctx;
    std::weak_ptr<engine::Group> m_menuLayer;
    MenuState m_menuState = MenuState::Closed;
    unsigned m_menuGeneration = 0;
};

// Builds the bar, inserts it into `options.parent` and returns it. `overlay` (may be null)
// receives the menu's full-screen catcher; `menuLayer` the menu box and items.
std::shared_ptr<NavigationBar> newNavigationBar(services::Context& ctx, engine::Group* overlay, MenuLayer* menuLayer,
                                                Options options);

}  // namespace appbar
