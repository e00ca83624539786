/*
 * Drives a button's press handling through a real stage and checks which callbacks run and in what
 * order. Touches enter at the stage and reach either the button's control or the screen-sized
 * rectangle beneath it. Both write to one shared log, so a single comparison also shows whether a
 * touch leaked through. A control has to be attached before the first touch, and its state carries
 * over from one touch phase to the next.
 */
#include "engine/press_control.h"

#include "engine/shapes.h"
#include "engine/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct PressTest : ::testing::Test {
    Stage stage{ContentArea::forDevice(*platform::findDeviceProfile("tablet"), Orientation::Portrait)};
    std::vector<std::string> log;
    std::shared_ptr<Rect> under;
    std::shared_ptr<Rect> button;

    // The rectangle is added first and so lies below the button; returning true from its listener
    // consumes the touch.
    void SetUp() override {
        under = stage.scenesLayer().add<Rect>(768, 1024);
        under->setPosition(384, 512);
        under->setTouchListener([this](TouchEvent&) {
            log.push_back("under");
            return true;
        });
        button = stage.scenesLayer().add<Rect>(48, 48);
        button->setPosition(400, 400);
    }
    // Press and abandon are replaced by logging callbacks whatever the caller set; a release
    // action is kept if given. The result may be dropped, as the control lives on without it.
    // Attaching again replaces the earlier control.
    std::shared_ptr<PressControl> attach(PressOptions o) {
        o.onPress = [this](DisplayObject&) { log.push_back("press"); };
        o.onAbandon = [this](DisplayObject&) { log.push_back("abandon"); };
        if (!o.onRelease) o.onRelease = [this](PressControl&) { log.push_back("act"); };
        return PressControl::attach(*button, std::move(o));
    }
    void touch(TouchPhase p, double x, double y) { stage.touch(p, x, y, 1, 0); }
};

TEST_F(PressTest, ActsOnceOnReleaseWithinTheDistance) {
    attach({});
    touch(TouchPhase::Began, 400, 400);
    touch(TouchPhase::Moved, 440, 400);  // 40 from the centre, the width is 48
    touch(TouchPhase::Ended, 440, 400);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "act"}));
}

// The press is given up for good at the first move beyond 48, so abandon is logged once and the
// release does nothing.
TEST_F(PressTest, DriftingAwayAbandonsThePress) {
    attach({});
    touch(TouchPhase::Began, 400, 400);
    touch(TouchPhase::Moved, 400, 449);  // 49 from the centre: farther than the width
    touch(TouchPhase::Moved, 400, 401);  // coming back does not take it up again
    touch(TouchPhase::Ended, 400, 401);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "abandon"}));
}

// First part: 402 is only 2 from the centre but 22 from the start at 380, over the limit of 20.
// Second part: with the test off, even a release far outside the button acts.
TEST_F(PressTest, DistanceFromTheStartAndNoDriftTest) {
    PressOptions fromStart;
    fromStart.drift = DriftTest::FromStart;
    fromStart.releaseDistance = 20;
    attach(fromStart);
    touch(TouchPhase::Began, 380, 400);
    touch(TouchPhase::Moved, 402, 400);  // near the centre but 22 from the start
    touch(TouchPhase::Ended, 402, 400);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "abandon"}));

    log.clear();
    PressOptions off;
    off.drift = DriftTest::Off;
    attach(off);
    touch(TouchPhase::Began, 400, 400);
    touch(TouchPhase::Moved, 700, 900);
    touch(TouchPhase::Ended, 700, 900);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "act"}));
}

// A vertical move of 9 stays below the limit of 10 and one of 11 passes it. The press is abandoned
// before the hand-off runs. The move that triggers it is not passed on, so the rectangle logs only
// the later move and the end.
TEST_F(PressTest, VerticalMoveHandsTheTouchOver) {
    PressOptions o;
    o.drift = DriftTest::Off;
    o.handOffDistance = 10;
    o.handOff = [this](const TouchEvent& e) {
        log.push_back("handoff from " + std::to_string(static_cast<int>(e.yStart)));
        e.stage->setFocus(under.get(), e.id);  // the scroll view takes the touch from here
    };
    attach(o);
    touch(TouchPhase::Began, 400, 400);
    touch(TouchPhase::Moved, 405, 409);  // not yet
    touch(TouchPhase::Moved, 405, 411);
    touch(TouchPhase::Moved, 405, 450);
    touch(TouchPhase::Ended, 405, 450);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "abandon", "handoff from 400", "under", "under"}));
}

// The control is already inactive when its action runs, which keeps a second tap from starting it
// twice. holdInactive extends that past the action's return, until setActive(true).
TEST_F(PressTest, InactiveWhileActingAndHeldInactiveUntilReleased) {
    std::shared_ptr<PressControl> control;
    PressOptions o;
    o.onRelease = [&](PressControl& c) {
        log.push_back(c.isActive() ? "act while active" : "act");
        c.holdInactive();  // e.g. until a 60 ms delay has passed
    };
    control = attach(o);
    touch(TouchPhase::Began, 400, 400);
    touch(TouchPhase::Ended, 400, 400);
    touch(TouchPhase::Began, 400, 400);  // ignored, yet consumed: nothing underneath reacts
    touch(TouchPhase::Ended, 400, 400);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "act"}));
    control->setActive(true);
    touch(TouchPhase::Began, 400, 400);
    touch(TouchPhase::Ended, 400, 400);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "act", "press", "act"}));
}

// Removing the button drops its last owner while its own callback is still running, so the control
// must survive until that returns. The third touch then finds only the rectangle.
TEST_F(PressTest, ActionMayRemoveItsOwnControl) {
    PressOptions o;
    o.onRelease = [this](PressControl& c) {
        log.push_back("act");
        c.object()->removeSelf();
    };
    attach(o);
    button.reset();  // the tree holds the only reference now
    touch(TouchPhase::Began, 400, 400);
    touch(TouchPhase::Ended, 400, 400);
    touch(TouchPhase::Began, 400, 400);
    EXPECT_EQ(log, (std::vector<std::string>{"press", "act", "under"}));
}

}  // namespace
}  // namespace engine
