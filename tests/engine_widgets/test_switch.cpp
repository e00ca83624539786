/*
 * Drives a switch widget with simulated touches on a headless runtime and checks its on state, its
 * knob travel and how often its two listeners run. The fixture owns the runtime, places each
 * switch at a fixed point and counts the callbacks. The tests tap or drag at the matching centre,
 * then advance virtual time so that the slide can play out.
 */
#include "engine/widgets/switch.h"

#include "engine/shapes.h"
#include "engine/widgets/scroll_view.h"
#include "widget_runtime.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace engine::widgets;
using widgets_test::Finger;

struct SwitchFixture : ::testing::Test {
    std::unique_ptr<Runtime> rt = widgets_test::makeRuntime();
    int changes = 0, releases = 0;

    std::shared_ptr<Switch> make(Group& parent, SwitchOptions o = {}) {
        auto s = parent.add<Switch>(*rt, o);
        s->setPosition(200, 300);
        s->setChangeListener([this](Switch&) { ++changes; });
        s->setReleaseListener([this](Switch&) { ++releases; });
        return s;
    }
    // Tied to the position set in make(): the centre is (200 + 38, 300 + 21) = (238, 321). Move
    // the switch there and these must follow.
    static double centreX() { return 200 + 38; }
    static double centreY() { return 300 + 21; }
};

TEST_F(SwitchFixture, ATapSlidesTheKnobOverThreeHundredMilliseconds) {
    auto s = make(rt->stage().overlayLayer());
    Finger(*rt).tap(centreX(), centreY());
    EXPECT_TRUE(s->isOn());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(releases, 1);
    // Halfway through, only loose bounds are checked, so the test does not depend on the exact
    // curve of the slide.
    rt->advance(Switch::kSlideMs / 2);
    EXPECT_GT(s->knobTravel(), 0.1);
    EXPECT_LT(s->knobTravel(), 0.9);
    EXPECT_TRUE(s->isSliding());
    rt->advance(Switch::kSlideMs / 2);
    EXPECT_FALSE(s->isSliding());
    EXPECT_EQ(s->knobTravel(), 1.0);

    Finger(*rt).tap(centreX(), centreY());
    rt->advance(Switch::kSlideMs);
    EXPECT_FALSE(s->isOn());
    EXPECT_EQ(s->knobTravel(), 0.0);
    EXPECT_EQ(changes, 2);
}

TEST_F(SwitchFixture, AnAppThatAsksFirstTurnsItItself) {
    SwitchOptions o;
    o.toggleOnTap = false;
    auto s = make(rt->stage().overlayLayer(), o);
    Finger(*rt).tap(centreX(), centreY());
    rt->advance(Switch::kSlideMs);
    EXPECT_FALSE(s->isOn());
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(changes, 0);
    s->setOn(true);
    rt->advance(Switch::kSlideMs);
    EXPECT_TRUE(s->isOn());
    EXPECT_EQ(s->knobTravel(), 1.0);
    s->setOn(false, SwitchMotion::Instant);
    EXPECT_EQ(s->knobTravel(), 0.0);
    // setOn() moved the knob twice without running the change listener, which a tap does run.
    EXPECT_EQ(changes, 0);
}

TEST_F(SwitchFixture, AVerticalDragOnItScrollsTheSurroundingListInstead) {
    auto view = rt->stage().overlayLayer().add<ScrollView>(*rt, ScrollViewOptions{100, 100, 500, 600, 2000.0});
    SwitchOptions o;
    o.handOff = view->handOff();
    auto s = make(view->content(), o);
    Finger f(*rt);
    // The switch is placed relative to the list's content, so the list's own 100 is added on both
    // axes: the finger lands at (338, 421).
    f.down(100 + centreX(), 100 + centreY());
    f.moveBy(0, -60, 4);
    f.rest(6);
    f.up();
    rt->advance(Switch::kSlideMs);
    EXPECT_FALSE(s->isOn());
    EXPECT_EQ(releases, 0);
    EXPECT_LT(view->contentOffset(), -40);
}

}  // namespace
