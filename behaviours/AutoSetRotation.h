#pragma once

#include "platform/core/Component.h"

// Pins its object to the world origin every frame (its position, not its rotation), whatever its
// parent does.
class AutoSetRotation final : public engine::Component {
    COMPONENT(AutoSetRotation)

public:
    void Update() override;
};
