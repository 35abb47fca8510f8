#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Describe.h"
#include "platform/physics/ColliderChecks.h"

namespace engine {

const TypeInfo& CapsuleCollider::describe() {
    static const TypeInfo info =
        TypeBuilder<CapsuleCollider>()
            .base<Collider>()
            .FIELD(radius)
            .FIELD(height)
            .FIELD(direction)
            .validate([](CapsuleCollider& c, ValidationContext& v) {
                requirePositive(v, "radius", c.radius);
                requirePositive(v, "height", c.height);
                if (c.direction < 0 || c.direction > 2)
                    v.error("direction", "must be 0 (x), 1 (y) or 2 (z), got " + std::to_string(c.direction));
            })
            .build();
    return info;
}

ShapeDescription CapsuleCollider::shape() const {
    return {ShapeKind::Capsule, Vec3(radius, height, 0.0f), direction, nullptr, center, isTrigger};
}

}
