/*
 * Converts between a position and a distance along a line of points, with lengths measured on the
 * ground plane so that height adds nothing. update follows one racer and searches only from
 * kBehind before its last distance to kAhead beyond it, so progress cannot jump to a far part of
 * the line that passes close by. nearest searches the whole line and gives update its first value.
 * pointAt and directionAt go the other way, from a distance to a place or heading.
 */
#include "gameflow/LineProgress.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

namespace {

engine::Vec2 ground(const engine::Vec3& p) {
    return {p.x, p.z};
}

float segmentLength(const std::vector<engine::Vec3>& line, std::size_t i) {
    return glm::length(ground(line[i + 1]) - ground(line[i]));
}

struct Foot {
    float squared; // squared distance from the point to its foot on the segment
    float along;   // of the foot, from the segment's start
};

// The point of segment i nearest `position`, kept to the part of it between `from` and `to` metres
// from the segment's start.
Foot footOn(const std::vector<engine::Vec3>& line, std::size_t i, const engine::Vec3& position,
            float from = 0.0f, float to = std::numeric_limits<float>::max()) {
    const engine::Vec2 a = ground(line[i]), b = ground(line[i + 1]), p = ground(position);
    const engine::Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab), len = std::sqrt(len2);
    // Repeated points make a segment of length 0; the tests on len and len2 then give t = 0
    // instead of a division by zero.
    const float lo = len > 0.0f ? std::clamp(from / len, 0.0f, 1.0f) : 0.0f;
    const float hi = len > 0.0f ? std::clamp(to / len, 0.0f, 1.0f) : 0.0f;
    // On a segment 10 long, a point level with 8 but limited to 6 gets t = 0.6, so its foot lies 6
    // along.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, lo, hi) : 0.0f;
    const engine::Vec2 foot = a + ab * t;
    return {glm::dot(p - foot, p - foot), t * len};
}

// Distance along the line to the start of each segment.
std::vector<float> starts(const std::vector<engine::Vec3>& line) {
    // Ground points (0,0), (3,0), (3,4) give 0, 3, 7; the last entry is the whole length.
    std::vector<float> s(line.size(), 0.0f);
    for (std::size_t i = 1; i < line.size(); ++i)
        s[i] = s[i - 1] + segmentLength(line, i - 1);
    return s;
}

}

float LineProgress::update(const std::vector<engine::Vec3>& line, const engine::Vec3& position) {
    if (line.size() < 2) return distance_ = 0.0f;
    if (!seen_) {
        // Seen for the first time, a racer may be anywhere along the line.
        seen_ = true;
        return distance_ = nearest(line, position);
    }
    const std::vector<float> s = starts(line);
    const float from = distance_ - kBehind, to = distance_ + kAhead;
    // If no segment reaches into the window, the last distance stands.
    float best = std::numeric_limits<float>::max(), found = distance_;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        if (s[i + 1] < from || s[i] > to) continue;
        // The window is shifted to the segment's own measure: a from of 18 on a segment starting
        // at 10 becomes 8. Values outside the segment are clamped in footOn.
        const Foot f = footOn(line, i, position, from - s[i], to - s[i]);
        if (f.squared < best) {
            best = f.squared;
            found = s[i] + f.along;
        }
    }
    return distance_ = found;
}

float LineProgress::length(const std::vector<engine::Vec3>& line) {
    return line.empty() ? 0.0f : starts(line).back();
}

engine::Vec3 LineProgress::pointAt(const std::vector<engine::Vec3>& line, float distance) {
    if (line.empty()) return engine::Vec3{0.0f};
    float left = std::max(0.0f, distance);
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const float len = segmentLength(line, i);
        // The fraction comes from ground lengths but is applied to the full points, so height is
        // interpolated too. On segments of 3 and 4, distance 5 leaves 2, halfway along the second.
        if (left <= len && len > 0.0f) return line[i] + (line[i + 1] - line[i]) * (left / len);
        left -= len;
    }
    return line.back();
}

engine::Vec3 LineProgress::directionAt(const std::vector<engine::Vec3>& line, float distance) {
    if (line.size() < 2) return engine::Vec3{0.0f};
    float left = std::max(0.0f, distance);
    std::size_t i = 0;
    // Stopping at the last segment gives distances past the end its direction.
    for (; i + 2 < line.size(); ++i) {
        const float len = segmentLength(line, i);
        if (left < len) break;
        left -= len;
    }
    const engine::Vec2 d = ground(line[i + 1]) - ground(line[i]);
    const float len = glm::length(d);
    // A segment without ground length has no heading, so callers must expect a zero vector.
    return len > 0.0f ? engine::Vec3{d.x / len, 0.0f, d.y / len} : engine::Vec3{0.0f};
}

float LineProgress::nearest(const std::vector<engine::Vec3>& line, const engine::Vec3& position) {
    if (line.size() < 2) return 0.0f;
    const std::vector<float> s = starts(line);
    float best = std::numeric_limits<float>::max(), at = 0.0f;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Foot f = footOn(line, i, position);
        // On a tie the later segment wins: at the joint of a closed line this gives the full
        // length, not 0.
        if (f.squared <= best) {
            best = f.squared;
            at = s[i] + f.along;
        }
    }
    return at;
}
