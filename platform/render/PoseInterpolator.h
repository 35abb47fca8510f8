#pragma once

#include "platform/core/Math.h"

#include <unordered_map>

namespace engine {

class Transform;
class World;

// Smooths motion that only happens in fixed steps (physics) when frames fall between steps: such an
// object is drawn between its placements at the last two steps, `alpha` of the way. Anything moved
// outside the fixed steps (in Update, by animation, a teleport) is drawn where it is, and is not
// smoothed from its old place at the next step either. Placements are kept per transform, local to
// its parent, so an animated bone rides on a smoothed body.
class PoseInterpolator {
public:
    // After every fixed step: remembers where each object of the scene is.
    void recordFixedStep(World& world);
    // Before drawing a frame `alpha` (0..1) of a fixed step after the last one.
    void beginFrame(float alpha);
    // Where to draw `transform` this frame.
    const Mat4& worldMatrix(const Transform& transform);

private:
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        bool operator==(const Pose&) const = default;
    };
    struct Track {
        Pose from, to;
        bool movedOutside = false; // moved since the last step by something other than a fixed step
        long step = 0;
    };
    static Pose poseOf(const Transform& t);

    std::unordered_map<long, Track> tracks_; // by the transform's creation number, never reused
    std::unordered_map<long, Mat4> frame_;
    long step_ = 0;
    float alpha_ = 1.0f;
};

}
