#pragma once
// The physics of a flicked list, shared by the scroll view and the picker wheel.
//
// VelocityTracker estimates the finger's speed at release from its moves in the 100 ms before the
// last one; a finger that has not moved for 40 ms before lifting has stopped and gives no glide. Glide is a motion whose speed decays
// exponentially with the time constant of a phone's list (about 325 ms); it is integrated exactly
// for any step length, so a glide covers the same distance at 30, 60 or 144 frames a second.
// Units: content units and milliseconds of the runtime's clock.

#include <deque>

namespace engine::widgets {

class VelocityTracker {
public:
    static constexpr double kWindowMs = 100;
    static constexpr double kStoppedMs = 40;
    static constexpr double kMaxSpeed = 8;  // units per ms; a harder flick glides no farther

    void reset() { m_samples.clear(); }
    // A sample where the finger already was adds nothing: only moves date the motion.
    void add(double timeMs, double position);
    // Units per ms at `nowMs`.
    double velocity(double nowMs) const;

private:
    struct Sample {
        double time, position;
    };
    std::deque<Sample> m_samples;
};

class Glide {
public:
    static constexpr double kTimeConstantMs = 325;
    static constexpr double kStopSpeed = 0.005;  // units per ms: below this the glide is over

    Glide() = default;
    explicit Glide(double velocity) : m_velocity(velocity) {}

    double velocity() const { return m_velocity; }
    bool done() const;
    // Moves the glide on by `ms` and returns the distance covered in that time.
    double advance(double ms);
    void stop() { m_velocity = 0; }
    // How far a glide at this speed goes before it stops.
    static double distance(double velocity) { return velocity * kTimeConstantMs; }

private:
    double m_velocity = 0;
};

}  // namespace engine::widgets
