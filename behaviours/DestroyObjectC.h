#pragma once

#include "platform/core/Component.h"

// Destroys its object `duration` seconds of game time after it first runs (0: at the end of that frame).
class DestroyObjectC final : public engine::Component {
    COMPONENT(DestroyObjectC)

public:
    float duration = 1.5f;

    void Start() override;
};
