#pragma once

#include "platform/core/Component.h"

// Shakes the play camera when it first runs (an explosion's jolt). A shake already under way is
// left to finish.
class ShakeCameraC final : public engine::Component {
    COMPONENT(ShakeCameraC)

public:
    float shakeValue = 0.3f;    // strength
    float shakeDuration = 0.3f; // seconds

    void Start() override;
};
