// The ripple and the theme picker: layout on wide and narrow screens, the pick before the ripple
// ends, and the close paths with the back-key slot.
#include "services/my_modules.h"
#include "services/ui/clear_popup.h"
#include "services/ui/hacer_tap.h"
#include "screens/common/theme_picker.h"
#include "support/ui_fixture.h"

#include "engine/shapes.h"

#include <gmock/gmock.h>

namespace velmora::testing {
namespace {

using screens::ThemePicker;

// Returns null both when nothing is named "ripple" and when a circle is found but already marked
// as removed, so a test can treat null as "no ripple". The cast relies on whatever carries that
// name being a circle. The raw pointer does not keep the circle alive, so use it only while the
// stage still holds the circle.
const engine::Circle* rippleOn(engine::Stage& stage) {
    auto o = engine::findByName(stage, "ripple");
    return o && !o->isRemoved() ? static_cast<const engine::Circle*>(o.get()) : nullptr;
}

// Both halves share `done`: it reaches 1 when the first ripple runs to its end and 2 when the
// second is cut short. The first is checked at 150 ms, past half scale but not finished, and again
// at 350 ms, when it has called back and is gone.
TEST(HacerTap, GrowsOverTheTargetAndCallsBackWhenDoneOrInterrupted) {
    UiFixture f;
    engine::Group& view = f.runtime().scenes().current()->view();
    auto target = view.add<engine::Rect>(100, 60);
    target->setPosition(200, 300);
    int done = 0;
    services::ui::hacerTap(f.runtime(), *target, 40, true, [&done] { ++done; });
    const auto* ripple = rippleOn(f.stage());
    ASSERT_TRUE(ripple);
    EXPECT_EQ(ripple->fill().asSolid()->color, (engine::Color{0, 0, 0, 0.15}));
    EXPECT_NEAR(ripple->xScale(), 0.1, 1e-9);
    EXPECT_NEAR(ripple->contentBounds().center().x, 200, 1e-9);
    f.advance(150);
    EXPECT_EQ(done, 0);
    EXPECT_GT(ripple->xScale(), 0.5);
    f.advance(200);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(rippleOn(f.stage()));

    // A swatch gets the bright ripple; cancelling the growth still ends it properly.
    target->setName("tema 3");
    // The returned pointer is kept so the circle can still be examined after it has left the
    // stage.
    auto circle = services::ui::hacerTap(f.runtime(), *target, 25, true, [&done] { ++done; });
    EXPECT_EQ(static_cast<engine::Circle&>(*circle).fill().asSolid()->color, (engine::Color{1, 1, 1, 0.45}));
    // No time passes between the cancel and the checks, so the callback and the removal must both
    // happen inside the cancel itself.
    f.runtime().tweens().cancel(*circle);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(circle->isRemoved());
}

// Puts a picker into the current scene and records what its two callbacks report. Those callbacks
// capture `this` and the rig keeps a reference to the fixture, so declare the fixture first and do
// not copy or move the rig.
class PickerRig {
public:
    explicit PickerRig(UiFixture& f) : m_f(f) {
        group = std::make_shared<engine::Group>();
        f.runtime().scenes().current()->view().insert(group);
        picker = screens::createThemeObjects(
            f.runtime(), f.ctx().myModules, group, f.ctx().c,
            [this](int index) {
                picks.push_back(index);
                // Sampled inside the callback, because a look at the stage after the tap could not
                // tell whether the pick came before the ripple ended.
                rippleAtPick = rippleOn(m_f.stage()) != nullptr;
            },
            [this] { ++closes; });
    }
    // The slide is over by 550 ms, as the off-screen test checks, so 600 ms leaves the picker at
    // rest with its close registered.
    void openFully() {
        picker->open();
        m_f.advance(600);
    }
    engine::Box swatch(int index) { return m_f.bounds("tema " + std::to_string(index)); }

    std::shared_ptr<engine::Group> group;
    std::shared_ptr<ThemePicker> picker;
    std::vector<int> picks;
    bool rippleAtPick = false;
    int closes = 0;

private:
    UiFixture& m_f;
};

// The limit is the width of a one-row panel: 7 swatches of 53 and 6 gaps of 15.9 make 466.4, and
// 24 of padding on both sides makes 514.4.
TEST(ThemePicker, SevenInARowOnAWideScreenFiveAndTwoBelow514) {
    {
        UiFixture f(profile("tablet"));
        ASSERT_EQ(f.area().actualWidth, 768);
        PickerRig rig(f);
        rig.openFully();
        EXPECT_EQ(rig.picker->layout().perRow, 7);
        EXPECT_NEAR(rig.picker->layout().rowWidth, 466.4, 1e-9);
        const engine::Box panel = f.bounds("theme panel");
        EXPECT_NEAR(panel.width(), 514.4, 1e-9);
        EXPECT_NEAR(panel.height(), 159, 1e-9);
        EXPECT_GT(panel.top, f.area().centre().y);  // the lower half
        for (int i = 1; i <= 7; ++i) {
            EXPECT_NEAR(rig.swatch(i).top, rig.swatch(1).top, 1e-9);
            EXPECT_NEAR(rig.swatch(i).width(), 53, 1e-9);
            // Neighbours start 68.9 apart, so the seventh swatch starts 413.4 to the right of the
            // first.
            EXPECT_NEAR(rig.swatch(i).left - rig.swatch(1).left, (i - 1) * (53 + 15.9), 1e-9);
        }
        EXPECT_NEAR(rig.swatch(1).left - panel.left, 24, 1e-9);
    }
    {
        UiFixture f(profile("iphone"));
        // Guards the premise: on a profile at least 514.4 wide the five-and-two checks below would
        // not apply.
        ASSERT_LT(f.area().actualWidth, 514.4);
        PickerRig rig(f);
        rig.openFully();
        EXPECT_EQ(rig.picker->layout().perRow, 5);
        // The second row adds 53 to the one-row height of 159, although the rows themselves are
        // 68.9 apart.
        EXPECT_NEAR(f.bounds("theme panel").height(), 212, 1e-9);
        EXPECT_NEAR(f.bounds("theme panel").width(), 5 * 53 + 4 * 15.9 + 48, 1e-9);
        EXPECT_NEAR(rig.swatch(5).top, rig.swatch(1).top, 1e-9);
        EXPECT_NEAR(rig.swatch(6).top - rig.swatch(1).top, 53 + 15.9, 1e-9);
        // The short second row starts under the first swatch instead of being centred.
        EXPECT_NEAR(rig.swatch(6).left, rig.swatch(1).left, 1e-9);
        EXPECT_NEAR(rig.swatch(7).left - rig.swatch(6).left, 53 + 15.9, 1e-9);
    }
}

TEST(ThemePicker, SwatchesCarryTheThemeGradients) {
    UiFixture f;
    PickerRig rig(f);
    auto swatch = std::static_pointer_cast<engine::Circle>(f.named("tema 7"));
    ASSERT_TRUE(swatch->fill().asLinear());
    EXPECT_EQ(swatch->fill().asLinear()->top, style::Colors::theme(7).first);
    EXPECT_EQ(swatch->fill().asLinear()->bottom, style::Colors::theme(7).second);
    EXPECT_TRUE(services::ui::isThemeSwatch(*swatch));
}

TEST(ThemePicker, StartsOffScreenAndRegistersItsCloseOnceItHasArrived) {
    UiFixture f;
    PickerRig rig(f);
    EXPECT_GE(f.bounds("theme panel").left, f.area().originX + f.area().actualWidth);
    rig.picker->open();
    f.advance(250);
    // Halfway through the slide the back key has nothing to close yet; the slot is filled once the
    // group rests at x 0.
    EXPECT_FALSE(f.ctx().myModules.clearPopup);
    f.advance(300);
    EXPECT_EQ(rig.group->x(), 0);
    EXPECT_TRUE(f.ctx().myModules.clearPopup);
}

TEST(ThemePicker, APickRunsAtOnceOnReleaseBeforeTheRippleEnds) {
    UiFixture f;
    PickerRig rig(f);
    rig.openFully();
    f.tap(rig.swatch(4).center());
    EXPECT_THAT(rig.picks, ::testing::ElementsAre(4));
    EXPECT_TRUE(rig.rippleAtPick);
    EXPECT_EQ(rig.picker->state(), ThemePicker::State::Open);  // the picker stays open
    // A press that drifts a swatch's height away picks nothing.
    const engine::Point at = rig.swatch(2).center();
    f.down(at);
    // A move of 54 from the centre ends well outside the swatch, whose half height is 26.5.
    f.move({at.x, at.y - 54});
    f.up({at.x, at.y - 54});
    EXPECT_THAT(rig.picks, ::testing::ElementsAre(4));
}

TEST(ThemePicker, CloseButtonRipplesFirstTheBackKeyDoesNot) {
    UiFixture f;
    PickerRig rig(f);
    rig.openFully();
    f.tap(f.centreOf("theme close"));
    // The slot is emptied at the tap, so a back key pressed during the ripple finds no close to
    // run a second time.
    EXPECT_FALSE(f.ctx().myModules.clearPopup);  // cleared first
    EXPECT_TRUE(rippleOn(f.stage()));
    f.advance(280);
    EXPECT_EQ(rig.group->x(), 0);  // still playing the ripple
    f.advance(400);
    EXPECT_EQ(rig.closes, 1);
    EXPECT_EQ(rig.group->x(), rig.picker->offscreenX());

    rig.openFully();
    ASSERT_TRUE(services::ui::callClearPopup(f.ctx().myModules.clearPopup));
    EXPECT_FALSE(rippleOn(f.stage()));
    EXPECT_FALSE(f.ctx().myModules.clearPopup);
    // Without a ripple to wait for, 320 ms covers the whole close.
    f.advance(320);
    EXPECT_EQ(rig.closes, 2);
    EXPECT_FALSE(services::ui::callClearPopup(f.ctx().myModules.clearPopup));
}

TEST(ThemePicker, AnInterruptedSlideStillEndsInPlace) {
    UiFixture f;
    PickerRig rig(f);
    rig.picker->open();
    f.advance(100);
    // Cancelling the slide jumps it to its end and runs its completion, so the group is never left
    // half way and the close is still registered.
    f.runtime().tweens().cancel(*rig.group);
    EXPECT_EQ(rig.group->x(), 0);
    EXPECT_TRUE(f.ctx().myModules.clearPopup);
    rig.picker->close();
    f.advance(100);
    f.runtime().tweens().cancel(*rig.group);
    EXPECT_EQ(rig.group->x(), rig.picker->offscreenX());
    EXPECT_EQ(rig.closes, 1);
}

}  // namespace
}  // namespace velmora::testing
