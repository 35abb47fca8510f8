#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <memory>
#include <vector>

// Limits some of a model's clip-player states to the upper body when it first runs, so they animate
// only `upperBody` and the bones below it (an arm waves while the legs run on).
class UpperBodyAnimationMixC final : public engine::Component {
    COMPONENT(UpperBodyAnimationMixC)

public:
    engine::Ref<engine::GameObject> mainModel; // none: the main model of this object's CharacterStatus
    engine::Ref<engine::Transform> upperBody;  // the root bone of the upper body
    std::vector<std::shared_ptr<engine::AnimationClip>> animationFile{nullptr};

    void Start() override;
};
