#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Pose.h"
#include "platform/anim/Rig.h"
#include "platform/core/Component.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The older clip player: each of its clips is a state named after the clip's asset name, with its own
// speed, time and weight. Cross-fades move the weights; a state may be limited to one bone and the
// bones below it. It poses the bones below its own object; the animation step advances it once a
// frame (see AnimationStep).
class Animation final : public Component {
    COMPONENT(Animation)

public:
    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::shared_ptr<AnimationClip> clip; // the default clip; a state of its own even when not in `clips`
    bool playAutomatically = true;       // plays `clip` at the first step unless something else was asked

    // Plays `name` alone at full weight at once; a clip already playing is not rewound. False when the
    // player has no such clip.
    bool Play(const std::string& name);
    // Fades `name` in and every other clip out over `fadeLength` seconds; a clip that is not playing
    // starts from its beginning, one that is runs on.
    void CrossFade(const std::string& name, float fadeLength = 0.3f);
    // Started and not stopped since: by Play of another clip, a fade that took it to 0, or the end of a
    // clip that does not loop (whose last pose then holds).
    bool IsPlaying(const std::string& name) const;
    // The state of clip `name`; null when the player has no such clip.
    AnimationState* state(const std::string& name);

    // The animation step: finds the bones before anything of the frame is posed, advances every
    // state's time and weight, then poses the bones where something shows them.
    void bindBones();
    void advance(float seconds);
    void pose();

private:
    // Gives every clip not seen yet its state.
    void addStates();
    AnimationState* find(const std::string& name);
    const AnimationState* find(const std::string& name) const;
    bool poses(const AnimationState& state, std::size_t slot) const;

    std::deque<AnimationState> states_; // a deque: AnimationState pointers stay valid as states are added
    Rig rig_;
    Pose pose_;
    bool requested_ = false; // something was asked for, or the first step is over: no default play then
    // What each state stood at when the bones were last posed: the same again poses nothing.
    struct Posed {
        float time, weight;
        const Transform* mixingBone;
        bool operator==(const Posed&) const = default;
    };
    std::vector<Posed> posedAt_;
    std::size_t posedBones_ = 0;
};

}
