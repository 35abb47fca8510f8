/*
 * Limits a state to a bone, held by a non-owning pointer.
 */
#include "platform/anim/AnimationState.h"

namespace engine {

void AnimationState::AddMixingTransform(Transform& bone, bool recursive) {
    mixingBone = &bone;
    mixRecursive_ = recursive;
}

}
