/*
 * Makes curves for procedural clips: a sine swing and an eased path through points. Each checks
 * its arguments once and returns a closure that owns copies of them.
 */
#include "platform/anim/Curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine {

Curve Curve::swing(Vec3 amplitude, float period, float phase, Vec3 offset) {
    if (!(period > 0.0f)) throw std::invalid_argument("a swing needs a period above 0");
    return Curve([=](float t) {
        return offset + amplitude * std::sin(2.0f * std::numbers::pi_v<float> * (t / period + phase));
    });
}

Curve Curve::through(std::vector<std::pair<float, Vec3>> points) {
    if (points.empty()) throw std::invalid_argument("a curve through points needs at least one");
    if (!std::is_sorted(points.begin(), points.end(), [](auto& a, auto& b) { return a.first < b.first; }))
        throw std::invalid_argument("the points of a curve must be in time order");
    return Curve([points = std::move(points)](float t) {
        // These two returns leave `t` strictly between the end points, so the search finds a
        // neighbour on both sides and t1 is above t0 even where points share a time.
        if (t <= points.front().first) return points.front().second;
        if (t >= points.back().first) return points.back().second;
        const auto next =
            std::upper_bound(points.begin(), points.end(), t,
                             [](float x, const std::pair<float, Vec3>& p) { return x < p.first; });
        const auto& [t0, v0] = *(next - 1);
        const auto& [t1, v1] = *next;
        const float u = (t - t0) / (t1 - t0);
        // Slow at both ends: u = 0.25 gives 0.15625 of the way.
        return glm::mix(v0, v1, u * u * (3.0f - 2.0f * u));
    });
}

}
