#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/anim/HumanBone.h"
#include "platform/anim/Pose.h"
#include "platform/anim/Rig.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Plays the states of its controller on the bones below its avatar root, holds the controller's bool
// parameters and takes its transitions. A new state starts from its beginning and blends in from the
// pose shown before, so nothing snaps. The animation step advances it once a frame (see AnimationStep).
class Animator final : public Component {
    COMPONENT(Animator)

public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1.0f;         // scales every state's pace and every blend
    Ref<GameObject> avatarRoot; // where the bones are found; null: this object

    // Starts `state` with the controller's blend; a request for the playing state lets it run on.
    // An unknown state changes nothing and is logged once.
    void Play(const std::string& state);
    // The same with a blend of `seconds`.
    void CrossFade(const std::string& state, float seconds);
    void SetBool(const std::string& name, bool value);
    // A parameter not set yet reads as the controller's default; one it does not have as false.
    bool GetBool(const std::string& name) const;

    // The playing state; empty without a controller.
    std::string currentState() const;
    bool IsInState(const std::string& state) const;
    // Seconds into the playing state's clip; keeps growing past the clip's end.
    float currentStateTime() const;
    // currentStateTime over the clip's length: 1 at the end of the first play-through.
    float normalizedTime() const;
    // The model's bone for `bone`, found by its name below the avatar root; null when there is none.
    // Game code that holds a bone reads its pose, so from then on the bones are posed every frame
    // even where nothing draws them.
    Transform* GetBoneTransform(HumanBone bone) const;
    bool bonesRead() const { return bonesRead_; }

    // The animation step: finds the bones before anything of the frame is posed, advances the clock,
    // blends and transitions, then poses the bones where something shows or reads them.
    void bindBones();
    void advance(float seconds);
    // Puts the bones in the pose of the playing state (with its blend), unless they already hold it.
    void pose();

private:
    // Makes the rig and the states fit the current controller; false when there is nothing to play.
    bool ready();
    const AnimatorController::State* playing() const;
    void start(int state, float blend);
    void takeTransition();
    // The pose to show now: the playing state, blended in from the pose it replaced.
    const Pose& currentPose();
    Transform& root() const;
    void warnOnce(const std::string& problem);

    std::shared_ptr<AnimatorController> bound_; // the controller `slots_` were made for
    Rig rig_;
    std::vector<std::vector<std::size_t>> slots_; // per state: the rig slot of each clip track
    int state_ = -1;
    float time_ = 0.0f;
    Pose from_;                // the pose the playing state blends in from
    float blendLength_ = 0.0f; // 0: not blending
    float blendElapsed_ = 0.0f;
    bool posed_ = false;      // before the first pose there is nothing to blend from
    bool poseChanged_ = true; // time, state or blend moved since the bones were last posed
    mutable bool bonesRead_ = false;
    Pose pose_;
    std::map<std::string, bool> bools_;
    std::set<std::string> warned_;
};

}
