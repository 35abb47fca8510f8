#pragma once

#include "platform/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Transform;

// One clip of a clip player (Animation), with its own pace, place and share of the pose.
struct AnimationState {
    std::string name;                // the clip's asset name
    float speed = 1.0f;              // times the clip's own pace
    float time = 0.0f;               // seconds into the clip
    float weight = 0.0f;             // share of the pose, 0..1; fades move it
    Transform* mixingBone = nullptr; // when set, the state poses only this bone (and those below it)

    // Limits the state to `bone` and, when `recursive`, the bones below it; replaces an earlier limit.
    void AddMixingTransform(Transform& bone, bool recursive = true);
    const std::shared_ptr<AnimationClip>& clip() const { return clip_; }

private:
    friend class Animation;
    std::shared_ptr<AnimationClip> clip_;
    std::vector<std::size_t> slots_; // the player's rig slot of each clip track
    bool mixRecursive_ = true;
    bool playing_ = false;      // time advances
    float targetWeight_ = 0.0f; // where a fade is taking `weight`
    float fadeRate_ = 0.0f;     // weight per second
};

}
