#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// Gives the player `expGain` experience once, when it first runs.
class GainEXPC final : public engine::Component {
    COMPONENT(GainEXPC)

public:
    int expGain = 20;
    engine::Ref<engine::GameObject> player; // found when it first runs

    void Start() override;
};
