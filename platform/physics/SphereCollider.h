#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A ball of `radius` around `center`.
class SphereCollider final : public Collider {
    COMPONENT(SphereCollider)

public:
    float radius = 0.5f;

    ShapeDescription shape() const override;
};

}
