#pragma once

#include "platform/core/Component.h"

// Spins its object about its own axes, in degrees per second.
class RotateObjectC final : public engine::Component {
    COMPONENT(RotateObjectC)

public:
    float rotateX = 0.0f;
    float rotateY = 5.0f;
    float rotateZ = 0.0f;

    void Update() override;
};
