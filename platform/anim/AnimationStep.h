#pragma once

#include "platform/core/System.h"

#include <vector>

namespace engine {

class Animation;
class Animator;

// Frame step 8: advances every running animator and clip player by the frame's scaled time and poses
// their bones. Headless only the bones game code holds (Animator::GetBoneTransform) are posed; the
// clocks, blends and transitions run the same in both. Animators go before clip players, so a clip
// player on the same bones has the last word.
class AnimationStep final : public System {
public:
    const char* name() const override { return "animation"; }
    void animate(World& world, float seconds) override;
    // Poses every bone headless too, as drawing would: for tools and tests that look at the bones.
    void poseEveryBone(bool yes) { poseEveryBone_ = yes; }
    // Puts every bone in the pose its animator or clip player shows now: for a dump of the state.
    void poseEveryBoneNow(World& world);

private:
    void pose(const std::vector<Animator*>& animators, const std::vector<Animation*>& players, bool all);
    bool poseEveryBone_ = false;
};

}
