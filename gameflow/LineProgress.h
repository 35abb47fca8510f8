#pragma once

#include "platform/core/Math.h"

#include <vector>

// How far a racer has come along a race's line: the metres from the line's first point to the point
// of the line nearest the racer, seen from above. It only looks a few metres along the line behind
// and ahead of where the racer was, so where the line doubles back or crosses itself the racer is
// never read as being on the far part. Where it first sees the racer, it looks along the whole line.
class LineProgress {
public:
    // Follows the racer to `position`; returns its distance along `line`.
    float update(const std::vector<engine::Vec3>& line, const engine::Vec3& position);
    float distance() const { return distance_; }

    // The whole length of the line.
    static float length(const std::vector<engine::Vec3>& line);
    // The point `distance` metres along the line, clamped to its ends.
    static engine::Vec3 pointAt(const std::vector<engine::Vec3>& line, float distance);
    // The line's direction on the ground at `distance` metres (unit length; zero for a line of one point).
    static engine::Vec3 directionAt(const std::vector<engine::Vec3>& line, float distance);
    // The distance along the line of its point nearest `position`, over the whole line (the last of
    // equally near points).
    static float nearest(const std::vector<engine::Vec3>& line, const engine::Vec3& position);

private:
    // Far more than a racer runs between two frames, far less than the line's folds apart.
    static constexpr float kBehind = 5.0f;
    static constexpr float kAhead = 15.0f;
    bool seen_ = false;
    float distance_ = 0.0f;
};
