#include "platform/anim/AnimationStep.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"

#include <algorithm>

namespace engine {

namespace {
template <class T> std::vector<T*> running(const World& world) {
    std::vector<T*> found = world.enabledComponents<T>();
    std::erase_if(found, [](const T* c) { return !c->isActiveAndEnabled(); });
    return found;
}
}

void AnimationStep::animate(World& world, float seconds) {
    const std::vector<Animator*> animators = running<Animator>(world);
    const std::vector<Animation*> players = running<Animation>(world);
    // Every player finds its bones before any bone is posed, so two players on one model both note
    // the model's true rest pose.
    for (Animator* a : animators)
        a->bindBones();
    for (Animation* p : players)
        p->bindBones();
    for (Animator* a : animators)
        a->advance(seconds);
    for (Animation* p : players)
        p->advance(seconds);
    // Headless nothing draws, and the game's state needs the clocks, blends and transitions but not
    // the bones' pose: only bones that game code holds are posed.
    pose(animators, players, poseEveryBone_ || !world.settings().headless);
}

void AnimationStep::poseEveryBoneNow(World& world) {
    pose(running<Animator>(world), running<Animation>(world), true);
}

void AnimationStep::pose(const std::vector<Animator*>& animators, const std::vector<Animation*>& players,
                         bool all) {
    for (Animator* a : animators)
        if (all || a->bonesRead()) a->pose();
    if (all)
        for (Animation* p : players)
            p->pose();
}

}
