// The icon control: the release flash, the action 20 ms later (or at once), the gate asked when
// the action is due, and the control active again before its action has run.
#include "screens/common/icon_button.h"
#include "support/ui_fixture.h"

namespace velmora::testing {
namespace {

using screens::IconButton;
using screens::IconButtonOptions;

// The resting fill and the flash differ, so the tests can read from the zone's colour whether a
// flash is running.
const engine::Color zoneColour{1, 1, 1, 0.1};
const engine::Color themeLight{0.2, 0.6, 0.3, 1};

struct IconRig {
    // The caller's options are taken first and the common ones written over them. A test can
    // therefore vary only what is not set here, such as timing, gate, onRelease or quietMs; an
    // action or a delay passed in extra is lost.
    explicit IconRig(UiFixture& f, IconButtonOptions extra = {}) {
        IconButtonOptions o = std::move(extra);
        o.at = {300, 400};
        o.image = "assets/icon-font/palette.png";
        o.iconName = "icon";
        o.iconWidth = o.iconHeight = 64;
        o.iconOpacity = 0.8;
        o.zoneName = "zone";
        o.zoneWidth = o.zoneHeight = 64;
        o.zoneRadius = 10;
        o.zoneFill = zoneColour;
        o.flash = [] { return std::optional<engine::Color>(themeLight); };
        o.actionDelayMs = 20;
        // Captures this, so the rig must stay where it was built for as long as the button can
        // act.
        o.action = [this] { ++actions; };
        button = IconButton::create(f.runtime(), f.runtime().scenes().current()->view(), o);
    }
    // Needs a button with a zone and a solid fill, since neither pointer is checked.
    engine::Color zoneFill() const { return button->zone()->fill().asSolid()->color; }

    std::shared_ptr<IconButton> button;
    int actions = 0;
};

// Counted from the release: nothing has run at 10 ms, the action has run and the fill is back at
// 30 ms, and another 100 ms shows that it does not run again.
TEST(IconButton, FlashesOnReleaseAndActsTwentyMillisecondsLater) {
    UiFixture f;
    IconRig rig(f);
    f.down({300, 400});
    EXPECT_EQ(rig.zoneFill(), zoneColour);
    f.up({300, 400});
    EXPECT_EQ(rig.zoneFill(), themeLight);
    EXPECT_EQ(rig.actions, 0);
    EXPECT_TRUE(rig.button->control()->isActive()) << "active again before the action has run";
    f.advance(10);
    EXPECT_EQ(rig.actions, 0);
    f.advance(20);
    EXPECT_EQ(rig.actions, 1);
    EXPECT_EQ(rig.zoneFill(), zoneColour);
    f.advance(100);
    EXPECT_EQ(rig.actions, 1);
}

// With AtOnce the 20 ms delay no longer holds back the action, only the return of the resting
// fill.
TEST(IconButton, AtOnceActsOnReleaseAndRestoresTheFillLater) {
    UiFixture f;
    IconButtonOptions o;
    o.timing = screens::ActionTiming::AtOnce;
    IconRig rig(f, o);
    f.tap({300, 400});
    EXPECT_EQ(rig.actions, 1);
    EXPECT_EQ(rig.zoneFill(), themeLight);
    f.advance(30);
    EXPECT_EQ(rig.actions, 1);
    EXPECT_EQ(rig.zoneFill(), zoneColour);
}

TEST(IconButton, TheGateIsAskedWhenTheActionIsDue) {
    UiFixture f;
    bool hasQuotes = false;
    int releases = 0;
    IconButtonOptions o;
    o.gate = [&hasQuotes] { return hasQuotes; };
    o.onRelease = [&releases] { ++releases; };
    IconRig rig(f, o);

    // The gate is closed when this action falls due, so the action is dropped and not kept for
    // later: the count after the second tap is 1, not 2.
    f.tap({300, 400});
    f.advance(30);
    EXPECT_EQ(releases, 1) << "the release hook runs whatever the gate says";
    EXPECT_EQ(rig.actions, 0);
    EXPECT_EQ(rig.zoneFill(), zoneColour) << "the flash ends all the same";

    f.tap({300, 400});
    hasQuotes = true;  // quotes arrived between the release and the action
    f.advance(30);
    EXPECT_EQ(rig.actions, 1);
}

// Counted from the first release: the tap at 30 ms is ignored, the count is still 1 at 430 ms, and
// at 530 ms the 500 ms are over, so the next tap acts.
TEST(IconButton, AQuietControlIgnoresTouchesForAWhileAfterARelease) {
    UiFixture f;
    IconButtonOptions o;
    o.quietMs = 500;
    IconRig rig(f, o);
    f.tap({300, 400});
    f.advance(30);
    EXPECT_EQ(rig.actions, 1);
    EXPECT_FALSE(rig.button->control()->isActive());
    f.tap({300, 400});
    f.advance(400);
    EXPECT_EQ(rig.actions, 1);
    f.advance(100);
    f.tap({300, 400});
    f.advance(30);
    EXPECT_EQ(rig.actions, 2);
}

TEST(IconButton, APressThatDriftsAwayDoesNothing) {
    UiFixture f;
    IconRig rig(f);
    f.down({300, 400});
    // The drift is 80 against a zone width of 64, so the release brings neither flash nor action.
    f.move({300, 480});  // more than the zone's width from its centre
    f.up({300, 480});
    f.advance(30);
    EXPECT_EQ(rig.actions, 0);
    EXPECT_EQ(rig.zoneFill(), zoneColour);
}

TEST(IconButton, AReleasedOpacityInsteadOfAZoneColour) {
    UiFixture f;
    // An arrow: no zone colour, the icon lights up and comes back to its own opacity.
    IconButtonOptions arrow;
    arrow.at = {100, 100};
    arrow.image = "assets/icon-font/palette.png";
    arrow.iconWidth = arrow.iconHeight = 150;
    arrow.iconOpacity = 0.3;
    arrow.releasedIconOpacity = 0.8;
    arrow.actionDelayMs = 20;
    arrow.timing = screens::ActionTiming::AtOnce;
    int steps = 0;
    arrow.action = [&steps] { ++steps; };
    auto button = IconButton::create(f.runtime(), f.runtime().scenes().current()->view(), arrow);
    // No zone options were given, so there is no zone to colour and the icon's alpha carries the
    // flash.
    EXPECT_FALSE(button->zone());
    f.tap({100, 100});
    EXPECT_EQ(steps, 1);
    EXPECT_DOUBLE_EQ(button->icon()->alpha(), 0.8);
    f.advance(30);
    EXPECT_DOUBLE_EQ(button->icon()->alpha(), 0.3);
}

TEST(IconButton, ARemovedControlRunsNoDelayedAction) {
    UiFixture f;
    IconRig rig(f);
    f.tap({300, 400});
    // The rig still holds the button, so it is the removal of its parts from the scene that stops
    // the pending action, not the end of the object.
    rig.button->zone()->removeSelf();
    rig.button->icon()->removeSelf();
    f.advance(30);
    EXPECT_EQ(rig.actions, 0) << "a control that is gone does not act";
}

}  // namespace
}  // namespace velmora::testing
