/*
 * Plays clips as weighted states and blends them into bones. Play and CrossFade only set times,
 * weights and targets; advance() moves these by the frame's seconds, and pose() mixes the states
 * that have weight and applies the result to the rig. States are made on demand from the public
 * clip fields, so clips added later are picked up by the next call that needs them.
 */
#include "platform/anim/Animation.h"

#include "platform/core/Describe.h"

namespace engine {

const TypeInfo& Animation::describe() {
    static const TypeInfo info =
        TypeBuilder<Animation>().FIELD(clips).FIELD(clip).FIELD(playAutomatically).build();
    return info;
}

// States are keyed by clip name: the default clip goes first, and a later clip with a name already
// taken gets no state. Nothing is removed here, so repeated calls are harmless.
void Animation::addStates() {
    auto add = [this](const std::shared_ptr<AnimationClip>& c) {
        if (!c || find(c->name)) return;
        AnimationState& s = states_.emplace_back();
        s.name = c->name;
        s.clip_ = c;
        // slots_ runs parallel to the clip's tracks: slots_[i] is the rig slot of track i, which
        // pose() relies on when it samples track i.
        for (const BoneTrack& track : c->tracks())
            s.slots_.push_back(rig_.slot(track.bone));
    };
    add(clip);
    for (const auto& c : clips)
        add(c);
}

AnimationState* Animation::find(const std::string& name) {
    for (AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationState* Animation::find(const std::string& name) const {
    // The cast picks the other overload, which only reads.
    return const_cast<Animation*>(this)->find(name);
}

AnimationState* Animation::state(const std::string& name) {
    addStates();
    return find(name);
}

bool Animation::IsPlaying(const std::string& name) const {
    const AnimationState* s = find(name);
    return s && s->playing_;
}

bool Animation::Play(const std::string& name) {
    addStates();
    // Set before the lookup, so even a request for an unknown name keeps the default clip from
    // starting.
    requested_ = true;
    AnimationState* target = find(name);
    if (!target) return false;
    for (AnimationState& s : states_) {
        if (&s == target) {
            // A clip that ran to its end is no longer playing, so it starts again from 0.
            if (!s.playing_) s.time = 0.0f;
            s.playing_ = true;
            s.weight = s.targetWeight_ = 1.0f;
        } else {
            s.playing_ = false;
            s.time = s.weight = s.targetWeight_ = 0.0f;
        }
    }
    return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength) {
    // Also keeps a zero length out of the division below.
    if (fadeLength <= 0.0f) {
        Play(name);
        return;
    }
    addStates();
    requested_ = true;
    AnimationState* target = find(name);
    if (!target) return;
    for (AnimationState& s : states_) {
        // Weight per second: a fade of 0.5 gives a rate of 2, so a state at 0.4 reaches 0 after
        // 0.2 seconds.
        s.fadeRate_ = 1.0f / fadeLength;
        s.targetWeight_ = &s == target ? 1.0f : 0.0f;
    }
    if (!target->playing_) {
        target->time = 0.0f;
        target->playing_ = true;
    }
}

void Animation::bindBones() {
    addStates();
    rig_.bind(transform());
}

void Animation::advance(float seconds) {
    addStates();
    if (!requested_ && playAutomatically && clip) Play(clip->name);
    // The default clip gets one chance, at the first step; setting `clip` later does not start it.
    requested_ = true;
    for (AnimationState& s : states_) {
        if (s.playing_) {
            s.time += seconds * s.speed;
            // The time is held at the end and the weight is left alone, so the last pose stays
            // until something fades or replaces it.
            if (!s.clip_->loop && s.time >= s.clip_->length) {
                s.time = s.clip_->length;
                s.playing_ = false;
            }
        }
        s.weight = moveTowards(s.weight, s.targetWeight_, s.fadeRate_ * seconds);
        // The target is tested too, because a clip about to fade in also stands at weight 0 and
        // must not be stopped.
        if (s.weight == 0.0f && s.targetWeight_ == 0.0f) {
            s.playing_ = false;
            s.time = 0.0f;
        }
    }
}

void Animation::pose() {
    auto at = [](const AnimationState& s) { return Posed{s.time, s.weight, s.mixingBone}; };
    // The sizes are compared first, which keeps the index into posedAt_ below in range. A changed
    // bone count also forces a new pose.
    bool same = posedAt_.size() == states_.size() && posedBones_ == rig_.size();
    for (std::size_t i = 0; same && i < states_.size(); ++i)
        same = posedAt_[i] == at(states_[i]);
    if (same) return;
    posedAt_.clear();
    for (const AnimationState& s : states_)
        posedAt_.push_back(at(s));
    posedBones_ = rig_.size();
    pose_.clear(rig_.size());
    for (const AnimationState& s : states_) {
        if (s.weight <= 0.0f) continue;
        for (std::size_t i = 0; i < s.slots_.size(); ++i)
            if (poses(s, s.slots_[i])) pose_.add(s.slots_[i], s.clip_->sample(i, s.time), s.weight);
    }
    pose_.finish();
    rig_.apply(pose_);
}

// Without a mixing bone a state poses every slot. With one, it poses that bone, and the bones
// below it only when mixRecursive_ is set.
bool Animation::poses(const AnimationState& state, std::size_t slot) const {
    if (!state.mixingBone) return true;
    const Transform* bone = rig_.bone(slot);
    if (bone == state.mixingBone) return true;
    if (!state.mixRecursive_ || !bone) return false;
    // Compares addresses only: the mixing bone is never read, so one destroyed since does no harm.
    for (const Transform* t = bone->parent(); t; t = t->parent())
        if (t == state.mixingBone) return true;
    return false;
}

}
