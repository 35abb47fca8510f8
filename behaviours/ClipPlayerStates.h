#pragma once

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Component;
class GameObject;
}

// The states of a model's clip player as the clip-adjusting behaviours look them up: a clip entry
// that is empty or names no state of the player is skipped, and the skipped entries are logged in
// one line when the lookup ends.
class ClipPlayerStates {
public:
    ClipPlayerStates(const engine::Component& owner, engine::GameObject& model, std::string field);
    ~ClipPlayerStates();
    ClipPlayerStates(const ClipPlayerStates&) = delete;
    ClipPlayerStates& operator=(const ClipPlayerStates&) = delete;

    // The state named like `clip`; null (and noted) for an empty entry or one the player lacks.
    engine::AnimationState* find(const std::shared_ptr<engine::AnimationClip>& clip);

private:
    const engine::Component& owner_;
    engine::Animation* player_;
    std::string field_;
    int entry_ = 0;
    std::vector<std::string> skipped_;
};
