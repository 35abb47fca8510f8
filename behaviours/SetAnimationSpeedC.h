#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <memory>
#include <vector>

// Sets the playback speed of some of a model's clip-player states when it first runs.
class SetAnimationSpeedC final : public engine::Component {
    COMPONENT(SetAnimationSpeedC)

public:
    engine::Ref<engine::GameObject> model; // carries the clip player
    std::vector<std::shared_ptr<engine::AnimationClip>> animations{nullptr};
    float speed = 1.5f;

    void Start() override;
};
