#include "platform/anim/Pose.h"

namespace engine {

BonePose mix(const BonePose& a, const BonePose& b, float t) {
    // glm::slerp flips to the nearer of q and -q, so a blend never swings the long way round.
    return {glm::slerp(a.rotation, b.rotation, t), glm::mix(a.position, b.position, t)};
}

void Pose::clear(std::size_t bones) {
    bones_.assign(bones, BonePose{});
    weights_.assign(bones, 0.0f);
}

void Pose::add(std::size_t slot, const BonePose& pose, float weight) {
    if (weight <= 0.0f) return;
    float& total = weights_[slot];
    total += weight;
    BonePose& bone = bones_[slot];
    // A running weighted mean of rotations: each sample pulls by its share of the weight so far.
    bone.rotation = glm::slerp(bone.rotation, pose.rotation, weight / total);
    bone.position += pose.position * weight;
}

void Pose::finish() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const float total = weights_[i];
        if (total > 1.0f)
            bones_[i].position /= total;
        else
            bones_[i].rotation = glm::slerp(Quat(1.0f, 0.0f, 0.0f, 0.0f), bones_[i].rotation, total);
    }
}

}
