/*
 * Estimates a movement's speed from its recent positions, and lets a speed die away exponentially
 * while reporting the distance covered.
 */
#include "engine/widgets/kinetic.h"

#include <algorithm>
#include <cmath>

namespace engine::widgets {

void VelocityTracker::add(double timeMs, double position) {
    // An unchanged position adds no sample, so the last sample dates from the last real movement
    // and velocity() can tell a rest from it.
    if (!m_samples.empty() && m_samples.back().position == position) return;
    m_samples.push_back({timeMs, position});
    while (m_samples.size() > 2 && m_samples.front().time < timeMs - kWindowMs) m_samples.pop_front();
}

double VelocityTracker::velocity(double nowMs) const {
    if (m_samples.size() < 2) return 0;
    const Sample& last = m_samples.back();
    if (nowMs - last.time > kStoppedMs) return 0;
    const Sample* first = &last;
    for (const Sample& s : m_samples)
        if (s.time >= last.time - kWindowMs) {
            first = &s;
            break;
        }
    const double span = last.time - first->time;
    if (span <= 0) return 0;
    return std::clamp((last.position - first->position) / span, -kMaxSpeed, kMaxSpeed);
}

bool Glide::done() const { return std::abs(m_velocity) < kStopSpeed; }

double Glide::advance(double ms) {
    if (ms <= 0 || done()) return 0;
    const double decay = std::exp(-ms / kTimeConstantMs);
    // The integral of the decaying speed over the step, so splitting a step in two covers the same
    // distance until done() stops it.
    const double covered = m_velocity * kTimeConstantMs * (1 - decay);
    m_velocity *= decay;
    return covered;
}

}  // namespace engine::widgets
