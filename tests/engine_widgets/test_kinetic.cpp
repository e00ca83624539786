#include "engine/widgets/kinetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::widgets::Glide;
using engine::widgets::VelocityTracker;

// The distance covered in `total` ms when the frames come in the given lengths, repeated.
double glideOver(double velocity, const std::vector<double>& frames, double total) {
    Glide g(velocity);
    double covered = 0, t = 0;
    for (std::size_t i = 0; t < total - 1e-9; ++i) {
        const double dt = std::min(frames[i % frames.size()], total - t);
        covered += g.advance(dt);
        t += dt;
    }
    return covered;
}

TEST(Glide, CoversTheSameDistanceAtAnyFrameRate) {
    const double at60 = glideOver(3.0, {1000.0 / 60}, 600);
    for (const auto& frames : std::vector<std::vector<double>>{{1000.0 / 30}, {1000.0 / 144}, {5, 31, 12, 70, 16.6}})
        EXPECT_NEAR(glideOver(3.0, frames, 600), at60, 1e-9 * at60);
}

TEST(Glide, SlowsExponentiallyAndStopsAtItsDistance) {
    Glide g(2.0);
    const double first = g.advance(100), second = g.advance(100);
    EXPECT_NEAR(second / first, std::exp(-100 / Glide::kTimeConstantMs), 1e-12);
    double total = first + second;
    while (!g.done()) total += g.advance(1000.0 / 60);
    // What is left when it stops is below the stop speed's own glide.
    EXPECT_NEAR(total, Glide::distance(2.0), Glide::distance(Glide::kStopSpeed));
    EXPECT_EQ(g.advance(100), 0);
}

TEST(VelocityTracker, MeasuresTheLastMovesAndForgetsAPause) {
    VelocityTracker t;
    for (int i = 0; i <= 10; ++i) t.add(i * 10.0, i * 15.0);  // 1.5 units per ms
    EXPECT_NEAR(t.velocity(100), 1.5, 1e-12);
    EXPECT_NEAR(t.velocity(100 + VelocityTracker::kStoppedMs - 5), 1.5, 1e-12);

    // The finger then rests for longer than the window before lifting: no glide.
    for (int i = 11; i <= 25; ++i) t.add(i * 10.0, 150);
    EXPECT_EQ(t.velocity(250), 0);

    VelocityTracker flick;
    flick.add(0, 0);
    flick.add(10, 500);
    EXPECT_EQ(flick.velocity(10), VelocityTracker::kMaxSpeed);
}

}  // namespace
