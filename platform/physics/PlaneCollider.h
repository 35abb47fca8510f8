#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// Static ground: the plane through `center` facing the object's up. Physically it has no edge, so
// nothing falls off the world; the navigation mesh takes `size` (x and z, in the object's frame) of it.
class PlaneCollider final : public Collider {
    COMPONENT(PlaneCollider)

public:
    Vec2 size{10.0f, 10.0f};

    ShapeDescription shape() const override;
    bool joinsBody() const override { return false; }
};

}
