/*
 * Runs a state machine over a controller's clips and writes the resulting pose to the bones.
 * ready() comes first on the playing path: when the controller pointer changes, it rebuilds the
 * slot lists and returns to the first state. Within a frame bindBones() comes before advance(),
 * which moves the clock and blend and may take a transition, and pose() then writes the bones if
 * anything moved. Requests and transitions both switch states through start().
 */
#include "platform/anim/Animator.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

#include <algorithm>

namespace engine {

const TypeInfo& Animator::describe() {
    static const TypeInfo info = TypeBuilder<Animator>()
                                     .FIELD(controller)
                                     .required()
                                     .FIELD(speed)
                                     .atLeast(0)
                                     .FIELD(avatarRoot)
                                     .METHOD(Play)
                                     .build();
    return info;
}

bool Animator::ready() {
    if (!controller || controller->states().empty()) return false;
    // Just the pointer is compared, so a controller needs all its states before an animator first
    // plays it: `slots_` gets no entry for one added later.
    if (controller == bound_) return true;
    // The rig keeps its slots across controllers: the bones' rest poses were noted before any pose.
    bound_ = controller;
    slots_.clear();
    for (const AnimatorController::State& s : controller->states()) {
        std::vector<std::size_t>& slots = slots_.emplace_back();
        for (const BoneTrack& track : s.clip->tracks())
            slots.push_back(rig_.slot(track.bone));
    }
    state_ = 0;
    time_ = 0.0f;
    blendLength_ = 0.0f;
    poseChanged_ = true;
    return true;
}

void Animator::Play(const std::string& state) {
    CrossFade(state, controller ? controller->blendTime : 0.0f);
}

void Animator::CrossFade(const std::string& state, float seconds) {
    // The first call binds the controller and sets `state_` to 0, so a request for the first state
    // then finds it already playing.
    if (!ready()) return;
    const int index = controller->stateIndex(state);
    if (index < 0) {
        warnOnce("no state \"" + state + "\"");
        return;
    }
    if (index != state_) start(index, seconds);
}

void Animator::start(int state, float blend) {
    if (posed_ && blend > 0.0f) {
        // Taken before `state_` and `time_` change, since currentPose() reads both. It includes
        // any blend still under way, so interrupting a blend does not snap either.
        from_ = currentPose();
        blendLength_ = blend;
        blendElapsed_ = 0.0f;
    } else {
        blendLength_ = 0.0f;
    }
    state_ = state;
    time_ = 0.0f;
    poseChanged_ = true;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (controller && !controller->parameters().contains(name))
        warnOnce("no bool parameter \"" + name + "\"");
    // Stored even without a controller or under a name it lacks, and kept when the controller
    // changes.
    bools_[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    if (auto it = bools_.find(name); it != bools_.end()) return it->second;
    if (!controller) return false;
    auto it = controller->parameters().find(name);
    return it != controller->parameters().end() && it->second;
}

const AnimatorController::State* Animator::playing() const {
    if (!controller || controller->states().empty()) return nullptr;
    // A controller not played yet is in its first state.
    return &controller->states()[controller == bound_ ? state_ : 0];
}

std::string Animator::currentState() const {
    const auto* s = playing();
    return s ? s->name : std::string();
}

bool Animator::IsInState(const std::string& state) const {
    const auto* s = playing();
    return s && s->name == state;
}

float Animator::currentStateTime() const {
    return controller && controller == bound_ ? time_ : 0.0f;
}

float Animator::normalizedTime() const {
    const auto* s = playing();
    return s ? currentStateTime() / s->clip->length : 0.0f;
}

Transform& Animator::root() const {
    return avatarRoot ? avatarRoot->transform() : transform();
}

Transform* Animator::GetBoneTransform(HumanBone bone) const {
    bonesRead_ = true;
    return Rig::find(root(), humanBoneName(bone));
}

void Animator::bindBones() {
    // ready() adds the slots that bind() then fills, so it must run first.
    if (ready()) rig_.bind(root());
}

void Animator::advance(float seconds) {
    if (!ready()) return;
    // The blend follows the animator's speed but not the state's: at speed 2 with a state speed of
    // 0.5, a 0.1 s frame moves the blend by 0.2 s and the clip by 0.1 s.
    const float step = seconds * speed;
    const float advanced = step * controller->states()[state_].speed;
    time_ += advanced;
    if (advanced != 0.0f) poseChanged_ = true;
    if (blendLength_ > 0.0f) {
        blendElapsed_ += step;
        // Ending the blend here keeps the weight in currentPose() below 1.
        if (blendElapsed_ >= blendLength_) blendLength_ = 0.0f;
        poseChanged_ = true;
    }
    takeTransition();
    // A pose is shown from the first advance on, posed or not: a state started now blends from it.
    posed_ = true;
}

void Animator::pose() {
    if (!poseChanged_ || !ready()) return;
    rig_.apply(currentPose());
    // The flag stays set through frames that skip posing, so a later pose() still catches up.
    poseChanged_ = false;
}

// The first transition in the controller's order whose conditions hold is taken, and no other in
// the same step, so the order they were added in is their priority.
void Animator::takeTransition() {
    const std::string& playing = controller->states()[state_].name;
    for (const AnimatorController::Transition& t : controller->transitions()) {
        if (t.from != playing) continue;
        // `time_` is not wrapped, so this works for looping clips too: 2.1 s into a 2 s clip reads
        // 1.05.
        if (t.atEnd && normalizedTime() < 1.0f) continue;
        if (!t.parameter.empty() && GetBool(t.parameter) != t.value) continue;
        // addTransition() refused unknown names, so the index is valid. Unlike CrossFade(), a
        // transition from a state to itself restarts it.
        start(controller->stateIndex(t.to), t.blend);
        return;
    }
}

// The result lives in `pose_` and is overwritten by the next call, so callers copy or apply it at
// once.
const Pose& Animator::currentPose() {
    const AnimationClip& clip = *controller->states()[state_].clip;
    const std::vector<std::size_t>& slots = slots_[state_];
    // Sized to the whole rig, so bones the playing clip has no track for stand at rest.
    pose_.clear(rig_.size());
    for (std::size_t i = 0; i < slots.size(); ++i)
        pose_.add(slots[i], clip.sample(i, time_), 1.0f);
    pose_.finish();
    if (blendLength_ > 0.0f) {
        // 0.05 s into a 0.2 s blend gives 0.25: three quarters of the old pose still show.
        const float w = blendElapsed_ / blendLength_;
        for (std::size_t i = 0; i < std::min(from_.size(), pose_.size()); ++i)
            pose_[i] = mix(from_[i], pose_[i], w);
    }
    return pose_;
}

void Animator::warnOnce(const std::string& problem) {
    // insert() reports false for a text already held. The callers have made sure there is a
    // controller to name.
    if (!warned_.insert(problem).second) return;
    world().log().warning("Animator on \"" + transform().path() + "\": " + problem + " in controller \"" +
                          controller->name + "\"");
}

}
