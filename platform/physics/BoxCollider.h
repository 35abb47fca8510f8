#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, turned with its object.
class BoxCollider final : public Collider {
    COMPONENT(BoxCollider)

public:
    Vec3 size{1.0f};

    ShapeDescription shape() const override;
};

}
