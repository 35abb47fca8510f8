#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A capsule `height` long end to end (caps included) along axis `direction` (0 x, 1 y, 2 z).
class CapsuleCollider final : public Collider {
    COMPONENT(CapsuleCollider)

public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ShapeDescription shape() const override;
};

}
