#include "platform/physics/PlaneCollider.h"

#include "platform/core/Describe.h"
#include "platform/physics/ColliderChecks.h"

namespace engine {

const TypeInfo& PlaneCollider::describe() {
    static const TypeInfo info =
        TypeBuilder<PlaneCollider>()
            .base<Collider>()
            .FIELD(size)
            .validate([](PlaneCollider& c, ValidationContext& v) { requirePositive(v, "size", c.size); })
            .build();
    return info;
}

ShapeDescription PlaneCollider::shape() const {
    return {ShapeKind::Plane, Vec3(size.x, 0.0f, size.y), 1, nullptr, center, isTrigger};
}

}
