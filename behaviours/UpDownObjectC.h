#pragma once

#include "platform/core/Component.h"

// Moves its object along its own axes and reverses every `duration` seconds: a bobbing marker.
class UpDownObjectC final : public engine::Component {
    COMPONENT(UpDownObjectC)

public:
    float moveX = 0.0f;
    float moveY = 5.0f;
    float moveZ = 0.0f;
    float wait = 0.0f; // time since the last reversal
    float duration = 1.0f;

    void Update() override;
};
