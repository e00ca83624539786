/*
 * Builds the screen's top bar by stacking its parts downwards from the content's origin: an
 * optional status strip, the bar with arrow and title, and a shadow. The caller gets the group,
 * the back button and the bar's lower edge, from which it places the scroll area.
 */
#include "screens/overlayReminder/reminder_bar.h"

#include "engine/shapes.h"
#include "engine/text.h"

namespace screens::overlayReminder {
namespace {

constexpr double arrowSize = 38;
// The touch zone is wider than the arrow by 30, so it reaches 15 beyond the icon on each side.
constexpr double arrowTouch = 68;
constexpr double titleLeft = 115;
constexpr double shadowHeight = 6;

}  // namespace

ReminderBar buildReminderBar(services::Context& ctx, engine::Group& parent, std::function<void()> onBack) {
    engine::Runtime& rt = ctx.runtime;
    const engine::ContentArea& area = rt.content();
    // A height of 0 leaves out the strip and moves the rest up. With an origin of 0, a strip of 40
    // and a bar of 100, the centre is at 90 and the bottom at 140.
    const double statusHeight = ctx.myModules.includeStatusBar ? area.statusBarHeight : 0;
    const double barHeight = style::Fonts::toolBarHeight;
    const double centreY = area.originY + statusHeight + barHeight / 2;

    ReminderBar bar;
    bar.group = parent.add<engine::Group>();
    bar.group->setName("reminder bar");

    if (statusHeight > 0) {
        auto strip = bar.group->add<engine::Rect>(area.actualWidth, statusHeight);
        strip->setName("reminder status");
        strip->setAnchor(0.5, 0);
        strip->setPosition(area.centre().x, area.originY);
        strip->setFillColor(style::Colors::colorP700);
    }
    auto back = bar.group->add<engine::Rect>(area.actualWidth, barHeight);
    back->setName("reminder bar back");
    back->setPosition(area.centre().x, centreY);
    back->setFillColor(style::Colors::colorP500);
    // The bar takes the touches that fall on it, so that nothing under it is pressed.
    back->setTouchListener([](engine::TouchEvent&) { return true; });

    auto title = bar.group->add<engine::Text>(
        rt.fontLibrary(), engine::TextOptions(reminderTitle, style::Fonts::medText, style::Fonts::fontSizeTitle)
                              .colored(style::Colors::colorTextPLight));
    title->setName("reminder title");
    title->setAnchor(0, 0.5);
    title->setPosition(area.originX + titleLeft, centreY);

    IconButtonOptions arrow;
    // The position is the arrow's centre, so half its size is added to keep its left edge at the
    // padding.
    arrow.at = {area.originX + style::Fonts::horizPadd + arrowSize / 2, centreY};
    arrow.image = "assets/icon-font/arrow_back.png";
    arrow.iconName = "reminder back arrow";
    arrow.iconWidth = arrow.iconHeight = arrowSize;
    arrow.iconOpacity = 0.8;
    arrow.zoneName = "back";
    arrow.zoneWidth = arrow.zoneHeight = arrowTouch;
    arrow.quietMs = backDeafMs;
    arrow.label = "Indietro";
    arrow.action = std::move(onBack);
    bar.back = IconButton::create(rt, *bar.group, std::move(arrow));

    auto shadow = bar.group->add<engine::Rect>(area.actualWidth, shadowHeight);
    shadow->setName("reminder shadow");
    shadow->setAnchor(0.5, 0);
    shadow->setPosition(area.centre().x, area.originY + statusHeight + barHeight);
    // The group's alpha of 0.5 multiplies the gradient's, so the shadow starts at 0.25 black and
    // fades to nothing.
    shadow->setFill(engine::Fill::linear({0, 0, 0, 0.5}, {0, 0, 0, 0}));
    shadow->setAlpha(0.5);

    bar.bottom = area.originY + statusHeight + barHeight;
    return bar;
}

}  // namespace screens::overlayReminder
