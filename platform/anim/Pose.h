#pragma once

#include "platform/core/Math.h"

#include <cstddef>
#include <vector>

namespace engine {

// A bone's pose as an offset from its rest pose: turned by `rotation` in its own frame and moved by
// `position` in its parent's.
struct BonePose {
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 position{0.0f};
};

// `a` at t = 0, `b` at t = 1, turning the short way round.
BonePose mix(const BonePose& a, const BonePose& b, float t);

// One offset per bone of a rig, mixed from weighted samples of clips.
class Pose {
public:
    // Every bone at rest, with no weight yet.
    void clear(std::size_t bones);
    // Mixes `weight` of `pose` into bone `slot`.
    void add(std::size_t slot, const BonePose& pose, float weight);
    // Ends a mix: a bone given more than full weight gets the weighted mean; one given less keeps the
    // rest of its weight at the rest pose.
    void finish();

    std::size_t size() const { return bones_.size(); }
    const BonePose& operator[](std::size_t slot) const { return bones_[slot]; }
    BonePose& operator[](std::size_t slot) { return bones_[slot]; }

private:
    std::vector<BonePose> bones_;
    std::vector<float> weights_;
};

}
