// The popup and its back-key slot: every way of closing clears it, a replaced animation's
// callbacks do nothing, the dim layer swallows touches.
#include "screens/common/icon_button.h"
#include "screens/common/popup.h"
#include "services/ui/clear_popup.h"
#include "support/ui_fixture.h"

namespace velmora::testing {
namespace {

using screens::Popup;
using screens::PopupSlot;
using screens::PopupState;

// The x of the group while the popup is closed; at 0 the panel is in place.
constexpr double offscreen = 900;

// A point of the visible screen that the panel never covers.
engine::Point corner(const UiFixture& f) { return {f.area().originX + 20, f.area().originY + 20}; }

// A sliding panel with a close button, in the blank scene.
struct PopupRig {
    // Builds a full-screen layer that counts touches, then the sliding group above it, and last
    // the popup that drives the group. The tests' waits follow from the motions set here: 500 ms
    // to open and 300 ms to close.
    explicit PopupRig(UiFixture& fixture, PopupSlot slot = PopupSlot::ClearPopup, bool dimCloses = false) : f(fixture) {
        engine::Group& view = f.runtime().scenes().current()->view();
        under = view.add<engine::Rect>(f.area().actualWidth, f.area().actualHeight);
        under->setPosition(f.area().centre().x, f.area().centre().y);
        under->setTouchListener([this](engine::TouchEvent& e) {
            // Counts only the start of a touch, so a tap adds one and not one for each phase.
            if (e.phase == engine::TouchPhase::Began) ++touchesUnder;
            return true;
        });
        group = view.add<engine::Group>();
        group->setX(offscreen);
        auto panel = group->add<engine::Rect>(400, 300);
        panel->setPosition(384, 700);
        screens::IconButtonOptions close;
        close.zoneName = "popup close";
        close.at = {540, 580};
        close.zoneWidth = close.zoneHeight = 64;
        close.zoneFill = engine::Color{1, 1, 1, 1};
        // The popup is created only further down, so the action reads the member when it is
        // pressed; capturing the pointer's value here would capture null.
        close.action = [this] { popup->close(); };
        screens::IconButton::create(f.runtime(), *group, close);

        screens::PopupOptions o;
        o.slot = slot;
        // Holds back the filling of the slot until the slide-in has ended; the last test shows the
        // default, which fills it on open.
        o.slotTiming = screens::SlotTiming::OnArrival;
        o.openMotion = {screens::atX(0), 500, engine::Easing::OutExpo};
        o.closeMotion = {screens::atX(offscreen), 300, engine::Easing::InCubic};
        o.dim = engine::Color{0, 0, 0, 0.5};
        o.dimCloses = dimCloses;
        o.onOpened = [this] { ++opened; };
        o.onClosed = [this] { ++closed; };
        o.onClosing = [this] { ++closing; };
        popup = Popup::create(f.runtime(), f.ctx().myModules, group, o);
    }
    // Returns a reference to the slot itself, so a test sees each change made by the popup and can
    // pass the slot to callClearPopup.
    std::function<void()>& slot(PopupSlot which) {
        return which == PopupSlot::ClearPopup3 ? f.ctx().myModules.clearPopup3 : f.ctx().myModules.clearPopup;
    }
    // Waits 100 ms longer than the 500 ms slide-in, so the popup is open and its slot filled on
    // return.
    void openFully() {
        popup->open();
        f.advance(600);
    }

    UiFixture& f;
    std::shared_ptr<engine::Rect> under;
    std::shared_ptr<engine::Group> group;
    std::shared_ptr<Popup> popup;
    int opened = 0, closed = 0, closing = 0, touchesUnder = 0;
};

// Choice stands for code that calls close() directly, with neither a touch nor the back key.
enum class Way { CloseButton, BackKey, Choice, DimRelease };

struct CloseCase {
    const char* name;
    Way way;
    PopupSlot slot;
};

class PopupCloses : public ::testing::TestWithParam<CloseCase> {};

TEST_P(PopupCloses, EveryWayOfClosingLeavesTheBackKeySlotClear) {
    const CloseCase& c = GetParam();
    UiFixture f;
    // The dim layer closes the popup only in the DimRelease case; in the others a release on it
    // would do nothing.
    PopupRig rig(f, c.slot, c.way == Way::DimRelease);
    rig.popup->open();
    f.advance(100);
    EXPECT_FALSE(rig.slot(c.slot)) << "the slot is filled only once the panel has arrived";
    f.advance(500);
    ASSERT_EQ(rig.popup->state(), PopupState::Open);
    ASSERT_TRUE(rig.slot(c.slot));
    EXPECT_TRUE(rig.popup->holdsSlot());
    // The popup must fill only the slot it was given, so the other one is checked to be still
    // empty.
    const PopupSlot other = c.slot == PopupSlot::ClearPopup ? PopupSlot::ClearPopup3 : PopupSlot::ClearPopup;
    EXPECT_FALSE(rig.slot(other));

    switch (c.way) {
        // The extra 20 ms gives the button's action time to run, yet stays well inside the 300 ms
        // slide-out, so the checks below still find the popup Closing.
        case Way::CloseButton: f.tap(f.centreOf("popup close")); f.advance(20); break;
        case Way::BackKey: EXPECT_TRUE(services::ui::callClearPopup(rig.slot(c.slot))); break;
        case Way::Choice: rig.popup->close(); break;
        case Way::DimRelease: f.tap(corner(f)); break;
    }
    EXPECT_FALSE(rig.slot(c.slot)) << "the slot is cleared when the close starts";
    EXPECT_EQ(rig.popup->state(), PopupState::Closing);
    EXPECT_EQ(rig.closing, 1) << "told when the close starts";
    rig.popup->close();
    EXPECT_EQ(rig.closing, 1) << "a close of a closing popup does nothing";
    // Longer than the slide-out, so the group has come to rest at its closed x and onClosed has
    // been called.
    f.advance(400);
    EXPECT_EQ(rig.popup->state(), PopupState::Closed);
    EXPECT_EQ(rig.closed, 1);
    EXPECT_FALSE(rig.slot(c.slot));
    EXPECT_DOUBLE_EQ(rig.group->x(), offscreen);
    EXPECT_FALSE(rig.popup->dimLayer()->isVisible());
    // A second back press finds nothing to close.
    EXPECT_FALSE(services::ui::callClearPopup(rig.slot(c.slot)));
    // Taps on the close button and on the dim layer must not reach the layer below either.
    EXPECT_EQ(rig.touchesUnder, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, PopupCloses,
                         ::testing::Values(CloseCase{"CloseButton", Way::CloseButton, PopupSlot::ClearPopup},
                                           CloseCase{"BackKey", Way::BackKey, PopupSlot::ClearPopup},
                                           CloseCase{"Choice", Way::Choice, PopupSlot::ClearPopup},
                                           CloseCase{"DimRelease", Way::DimRelease, PopupSlot::ClearPopup},
                                           CloseCase{"BackKeyOwnSlot", Way::BackKey, PopupSlot::ClearPopup3},
                                           CloseCase{"ChoiceOwnSlot", Way::Choice, PopupSlot::ClearPopup3}),
                         [](const ::testing::TestParamInfo<CloseCase>& p) { return std::string(p.param.name); });

// The slide-out is overtaken at 150 of its 300 ms. The 600 ms that follow go well past its old
// end, so a count of 0 shows that its callback was dropped, while opened reaches 2, one for each
// open.
TEST(Popup, ACloseThatANewerOpenReplacedReportsNothing) {
    UiFixture f;
    PopupRig rig(f);
    rig.openFully();
    rig.popup->close();
    f.advance(150);
    rig.popup->open();  // overtakes the slide-out half way
    EXPECT_EQ(rig.closed, 0);
    f.advance(600);
    EXPECT_EQ(rig.closed, 0);
    EXPECT_EQ(rig.popup->state(), PopupState::Open);
    EXPECT_DOUBLE_EQ(rig.group->x(), 0);
    EXPECT_TRUE(rig.popup->holdsSlot());
    EXPECT_TRUE(rig.popup->dimLayer()->isVisible());
    EXPECT_EQ(rig.opened, 2);
}

// The close comes 100 ms into the 500 ms slide-in. By 700 ms the arrival would long have been due,
// so an empty slot and opened at 0 show that it was abandoned; the close itself still reports
// once.
TEST(Popup, AnOpenThatACloseReplacedNeverFillsTheSlot) {
    UiFixture f;
    PopupRig rig(f);
    rig.popup->open();
    f.advance(100);
    rig.popup->close();
    f.advance(600);
    EXPECT_EQ(rig.opened, 0);
    EXPECT_EQ(rig.closed, 1);
    EXPECT_FALSE(f.ctx().myModules.clearPopup);
}

TEST(Popup, APreludeOvertakenByAnOpenDoesNotCloseIt) {
    UiFixture f;
    PopupRig rig(f);
    rig.openFully();
    std::function<void()> proceed;
    // This close takes a prelude, which receives the rest of the close as a function to call when
    // it is ready. The test stores that function without calling it, and the slot is already clear
    // by then.
    rig.popup->close([&proceed](std::function<void()> next) { proceed = std::move(next); });
    EXPECT_FALSE(f.ctx().myModules.clearPopup);
    rig.popup->open();
    f.advance(600);
    // Calling an empty std::function throws, so the test stops here if the prelude never ran.
    ASSERT_TRUE(proceed);
    proceed();
    // Longer than the 300 ms slide-out, so a close wrongly started by the stale call would have
    // finished and been counted.
    f.advance(400);
    EXPECT_EQ(rig.closed, 0);
    EXPECT_EQ(rig.popup->state(), PopupState::Open);
    EXPECT_DOUBLE_EQ(rig.group->x(), 0);
}

TEST(Popup, TheDimLayerSwallowsTouchesUntilThePopupHasClosed) {
    UiFixture f;
    PopupRig rig(f);
    f.tap(corner(f));
    EXPECT_EQ(rig.touchesUnder, 1) << "closed, the dim layer is not there";
    rig.openFully();
    f.tap(corner(f));
    EXPECT_EQ(rig.touchesUnder, 1);
    EXPECT_EQ(rig.popup->state(), PopupState::Open) << "without dimCloses a release on it does nothing";
    // Once the close has finished, the dim layer no longer takes touches, so the next tap brings
    // the count from 1 to 2.
    rig.popup->close();
    f.advance(400);
    f.tap(corner(f));
    EXPECT_EQ(rig.touchesUnder, 2);
}

TEST(Popup, RemovedAfterCloseTakesItsDimLayerWithIt) {
    UiFixture f;
    engine::Group& view = f.runtime().scenes().current()->view();
    auto group = view.add<engine::Group>();
    group->add<engine::Rect>(100, 100);
    screens::PopupOptions o;
    o.afterClose = screens::AfterClose::Remove;
    // Fades over 50 ms: at 30 ms the group must still be there, and at 70 ms both it and the dim
    // layer must be gone.
    o.closeMotion = {screens::atAlpha(0), 50, engine::Easing::Linear};
    o.dim = engine::Color{0, 0, 0, 0.3};
    auto popup = Popup::create(f.runtime(), f.ctx().myModules, group, o);
    popup->open();
    EXPECT_TRUE(f.ctx().myModules.clearPopup) << "filled at once by default";
    // Fetched before the close, so that the layer can still be examined once it has left the
    // scene.
    auto dim = popup->dimLayer();
    services::ui::callClearPopup(f.ctx().myModules.clearPopup);
    f.advance(30);
    EXPECT_FALSE(group->isRemoved());
    f.advance(40);
    EXPECT_TRUE(group->isRemoved());
    EXPECT_TRUE(dim->isRemoved());
}

}  // namespace
}  // namespace velmora::testing
