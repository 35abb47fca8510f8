/*
 * Smooths drawing between fixed steps by blending each object's last two recorded local poses.
 * Every fixed step records poses; each frame must call beginFrame before asking for matrices,
 * since that sets the blend and empties the matrix cache. At alpha 0.25, a move from x 0 to 4 is
 * drawn at 1.
 */
#include "platform/render/PoseInterpolator.h"

#include "platform/core/World.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

PoseInterpolator::Pose PoseInterpolator::poseOf(const Transform& t) {
    return {t.localPosition, t.localRotation, t.localScale};
}

void PoseInterpolator::recordFixedStep(World& world) {
    ++step_;
    for (GameObject* object : world.allObjects()) {
        const Transform& t = object->transform();
        const Pose now = poseOf(t);
        auto [it, added] = tracks_.try_emplace(t.sequence(), Track{now, now, false, step_});
        Track& track = it->second;
        if (!added) {
            // After a move made between steps, blending starts at the new pose, so a teleport is
            // not drawn as a slide.
            track.from = track.movedOutside ? now : track.to;
            track.to = now;
            track.movedOutside = false;
            track.step = step_;
        }
    }
    // Tracks not stamped in this step belong to objects no longer in the world.
    std::erase_if(tracks_, [this](const auto& entry) { return entry.second.step != step_; });
}

void PoseInterpolator::beginFrame(float alpha) {
    alpha_ = clamp01(alpha);
    frame_.clear();
}

const Mat4& PoseInterpolator::worldMatrix(const Transform& t) {
    if (auto it = frame_.find(t.sequence()); it != frame_.end()) return it->second;
    Pose pose = poseOf(t);
    if (auto it = tracks_.find(t.sequence()); it != tracks_.end()) {
        Track& track = it->second;
        // A pose differing from the recorded one was set since the last step: it is drawn as it
        // stands, and blending stays off until the next step.
        if (pose != track.to)
            track.movedOutside = true;
        else if (!track.movedOutside)
            pose = {glm::mix(track.from.position, track.to.position, alpha_),
                    glm::slerp(track.from.rotation, track.to.rotation, alpha_),
                    glm::mix(track.from.scale, track.to.scale, alpha_)};
    }
    const Mat4 local = glm::translate(Mat4(1.0f), pose.position) * glm::mat4_cast(pose.rotation) *
                       glm::scale(Mat4(1.0f), pose.scale);
    const Mat4 world = t.parent() ? worldMatrix(*t.parent()) * local : local;
    return frame_.emplace(t.sequence(), world).first->second;
}

}
