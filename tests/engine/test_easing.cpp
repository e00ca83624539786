/*
 * Checks the easing curves against values worked out by hand, and the lookup of a curve by its
 * name. An unknown name must give an empty result, not a default curve.
 */
#include "engine/easing.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Easing, CurvesStartAtZeroEndAtOneAndKeepTheirShape) {
    struct Case {
        Easing easing;
        double atQuarter;  // value at t = 0.25
        double atHalf;     // value at t = 0.5
    };
    const Case cases[] = {
        {Easing::Linear, 0.25, 0.5},           {Easing::InQuad, 0.0625, 0.25},
        {Easing::OutQuad, 0.4375, 0.75},       {Easing::InOutQuad, 0.125, 0.5},
        {Easing::InCubic, 0.015625, 0.125},    {Easing::OutCubic, 0.578125, 0.875},
        {Easing::InOutCubic, 0.0625, 0.5},     {Easing::InQuart, 0.00390625, 0.0625},
        {Easing::OutQuart, 0.68359375, 0.9375}, {Easing::InOutQuart, 0.03125, 0.5},
        {Easing::InExpo, 0.005524, 0.03125},   {Easing::OutExpo, 0.823223, 0.96875},
        {Easing::InOutExpo, 0.015625, 0.5},
    };
    // The ends are compared as exact doubles because an exponential does not reach them by itself:
    // 2^(10(t - 1)) is about 0.00098 at t = 0. The inner points get 1e-5, as the table rounds some
    // values, such as 2^-7.5 to 0.005524.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.easing));
        EXPECT_DOUBLE_EQ(ease(c.easing, 0), 0);
        EXPECT_DOUBLE_EQ(ease(c.easing, 1), 1);
        EXPECT_NEAR(ease(c.easing, 0.25), c.atQuarter, 1e-5);
        EXPECT_NEAR(ease(c.easing, 0.5), c.atHalf, 1e-5);
        EXPECT_DOUBLE_EQ(ease(c.easing, 1.5), 1) << "progress past the end is clamped";
    }
}

TEST(Easing, NamesRoundTrip) {
    EXPECT_EQ(easingFromName("inOutQuart"), Easing::InOutQuart);
    EXPECT_EQ(easingFromName("outExpo"), Easing::OutExpo);
    EXPECT_FALSE(easingFromName("bounce"));
}

}  // namespace
}  // namespace engine
