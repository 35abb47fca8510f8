/*
 * Checks the fields of a capsule with a selectable axis and packs them into the common shape
 * description.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Describe.h"

namespace engine {

const TypeInfo& CapsuleCollider::describe() {
    static const TypeInfo info =
        TypeBuilder<CapsuleCollider>()
            .base<Collider>()
            .FIELD(radius)
            .above(0)
            .FIELD(height)
            .above(0)
            .FIELD(direction)
            .check("must be 0 (x), 1 (y) or 2 (z)",
                   [](const CapsuleCollider& c) { return c.direction >= 0 && c.direction <= 2; })
            .build();
    return info;
}

ShapeDescription CapsuleCollider::shape() const {
    // Radius goes in x and full height in y, so the defaults give (0.5, 2, 0) along axis 1.
    return {ShapeKind::Capsule, Vec3(radius, height, 0.0f), direction, nullptr, center, isTrigger};
}

}
