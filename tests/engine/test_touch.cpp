/*
 * Feeds touches into a portrait tablet Stage and checks which listeners hear them, in what order,
 * and where a touch stops. The squares' listeners write to one shared log, and the tests compare
 * that log as a whole, so an extra delivery fails as surely as a missing one. Where a test makes
 * several gestures, it clears the log between them so that earlier entries do not spoil the next
 * comparison. Touches are told apart by id, and focus is held per id.
 */
#include "engine/stage.h"

#include "engine/shapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct TouchTest : ::testing::Test {
    Stage stage{ContentArea::forDevice(*platform::findDeviceProfile("tablet"), Orientation::Portrait)};
    std::vector<std::string> log;

    // A 100 x 100 square at (x, y) that logs the phases it sees and consumes them if asked.
    std::shared_ptr<Rect> square(Group& parent, const std::string& name, double x, double y, bool consume = true) {
        // The square is centred on (x, y): placed at 300 it covers 250 to 350 on that axis.
        auto r = parent.add<Rect>(100, 100);
        r->setName(name);
        r->setPosition(x, y);
        r->setTouchListener([this, consume](TouchEvent& e) {
            // The phase's numeric value picks the name, so this table must keep the order in which
            // TouchPhase declares its values.
            static const char* phases[] = {"began", "moved", "ended", "cancelled"};
            log.push_back(e.target->name() + ":" + phases[static_cast<int>(e.phase)]);
            return consume;
        });
        return r;
    }
    void tap(double x, double y) {
        stage.touch(TouchPhase::Began, x, y, 1, 0);
        stage.touch(TouchPhase::Ended, x, y, 1, 16);
    }
};

TEST_F(TouchTest, TopmostFirstAndConsumedTouchesGoNoFurther) {
    square(stage.scenesLayer(), "bottom", 300, 300);
    square(stage.scenesLayer(), "middle", 300, 300, false);
    square(stage.scenesLayer(), "top", 380, 380);  // overlaps only a corner of the others
    stage.touch(TouchPhase::Began, 310, 310, 1, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"middle:began", "bottom:began"}));
    log.clear();
    // "top" covers 330 to 430 and the other two end at 350, so 360 lies in "top" alone. Id 2 makes
    // this a separate touch, since touch 1 was never ended.
    stage.touch(TouchPhase::Began, 360, 360, 2, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"top:began"}));
}

TEST_F(TouchTest, HiddenAndTransparentObjectsAreSkippedUnlessHitTestable) {
    auto bottom = square(stage.scenesLayer(), "bottom", 300, 300);
    auto hidden = square(stage.scenesLayer(), "hidden", 300, 300);
    hidden->setVisible(false);
    auto clear = square(stage.scenesLayer(), "clear", 300, 300);
    clear->setAlpha(0);
    auto group = stage.scenesLayer().add<Group>();
    group->setVisible(false);
    // This child is visible itself; its parent's hidden state is what keeps it from being hit.
    square(*group, "inHiddenGroup", 300, 300);
    tap(300, 300);
    EXPECT_EQ(log, (std::vector<std::string>{"bottom:began", "bottom:ended"}));

    log.clear();
    clear->setHitTestable(true);  // an invisible catcher
    tap(300, 300);
    EXPECT_EQ(log, (std::vector<std::string>{"clear:began", "clear:ended"}));
}

TEST_F(TouchTest, GroupHearsTouchesOnItsChildrenAfterThem) {
    auto group = stage.scenesLayer().add<Group>();
    group->setName("group");
    square(*group, "child", 300, 300, false);
    // The child does not consume, so the touch goes on to its parent. This entry names no phase,
    // hence one plain "group" after each of the child's two.
    group->setTouchListener([this](TouchEvent&) {
        log.push_back("group");
        return true;
    });
    tap(300, 300);
    EXPECT_EQ(log, (std::vector<std::string>{"child:began", "group", "child:ended", "group"}));
    log.clear();
    tap(600, 600);  // the group's own box is no target
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, FocusTakesEveryLaterPhaseAndEndsWithTheTouch) {
    auto holder = square(stage.scenesLayer(), "holder", 300, 300);
    square(stage.scenesLayer(), "other", 600, 600);
    // Replaces the logging listener that square() installed, which is why the log reads "holder"
    // without a phase.
    holder->setTouchListener([this](TouchEvent& e) {
        log.push_back("holder");
        if (e.phase == TouchPhase::Began) e.stage->setFocus(e.target, e.id);
        return true;
    });
    stage.touch(TouchPhase::Began, 300, 300, 1, 0);
    stage.touch(TouchPhase::Moved, 600, 600, 1, 16);  // over "other", still the holder's
    stage.touch(TouchPhase::Ended, 600, 600, 1, 32);
    EXPECT_EQ(log, (std::vector<std::string>{"holder", "holder", "holder"}));
    // The end of the touch released the focus without any call from the listener, so the next
    // touch with id 1 is hit-tested afresh.
    EXPECT_EQ(stage.focus(1), nullptr);
    log.clear();
    stage.touch(TouchPhase::Began, 600, 600, 1, 48);
    EXPECT_EQ(log, (std::vector<std::string>{"other:began"}));
}

TEST_F(TouchTest, RemovingTheFocusedObjectDropsTheRestOfItsTouch) {
    auto holder = square(stage.scenesLayer(), "holder", 300, 300);
    square(stage.scenesLayer(), "under", 300, 300);
    // "under" was added later and so lies on top; without this it would take the Began and the
    // holder would never get focus.
    holder->toFront();
    holder->setTouchListener([](TouchEvent& e) {
        if (e.phase == TouchPhase::Began) e.stage->setFocus(e.target, e.id);
        return true;
    });
    stage.touch(TouchPhase::Began, 300, 300, 1, 0);
    // Takes the focused object off the stage in mid-touch, then gives up the test's own reference,
    // so the later phases arrive with their target gone.
    holder->removeSelf();
    holder.reset();
    stage.touch(TouchPhase::Moved, 301, 301, 1, 16);
    stage.touch(TouchPhase::Ended, 301, 301, 1, 32);
    EXPECT_TRUE(log.empty()) << "half a touch must not reach what lay underneath";
    tap(300, 300);
    EXPECT_EQ(log, (std::vector<std::string>{"under:began", "under:ended"}));
}

TEST_F(TouchTest, ModalSystemLayerTakesEveryTouch) {
    square(stage.scenesLayer(), "scene", 300, 300);
    square(stage.systemLayer(), "alert", 600, 600);
    stage.setSystemModal(true);
    tap(300, 300);
    EXPECT_TRUE(log.empty());
    tap(600, 600);
    EXPECT_EQ(log, (std::vector<std::string>{"alert:began", "alert:ended"}));
    stage.setSystemModal(false);
    log.clear();
    tap(300, 300);
    EXPECT_EQ(log, (std::vector<std::string>{"scene:began", "scene:ended"}));
}

TEST_F(TouchTest, TapFollowsATouchThatStayedPut) {
    auto r = square(stage.scenesLayer(), "r", 300, 300, false);
    int taps = 0;
    r->setTapListener([&](TapEvent&) {
        ++taps;
        return true;
    });
    tap(300, 300);
    stage.touch(TouchPhase::Began, 300, 300, 1, 0);
    // 40 units down is still inside the square, which reaches to 350, so it is the distance moved
    // that rules out a tap, not leaving the object.
    stage.touch(TouchPhase::Moved, 300, 340, 1, 16);
    stage.touch(TouchPhase::Ended, 300, 340, 1, 32);  // a drag, not a tap
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace engine
