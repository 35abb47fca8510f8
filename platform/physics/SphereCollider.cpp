#include "platform/physics/SphereCollider.h"

#include "platform/core/Describe.h"
#include "platform/physics/ColliderChecks.h"

namespace engine {

const TypeInfo& SphereCollider::describe() {
    static const TypeInfo info =
        TypeBuilder<SphereCollider>()
            .base<Collider>()
            .FIELD(radius)
            .validate([](SphereCollider& c, ValidationContext& v) { requirePositive(v, "radius", c.radius); })
            .build();
    return info;
}

ShapeDescription SphereCollider::shape() const {
    return {ShapeKind::Sphere, Vec3(radius, 0.0f, 0.0f), 1, nullptr, center, isTrigger};
}

}
