/*
 * Describes a plane collider's field and its shape.
 */
#include "platform/physics/PlaneCollider.h"

#include "platform/core/Describe.h"

namespace engine {

const TypeInfo& PlaneCollider::describe() {
    static const TypeInfo info = TypeBuilder<PlaneCollider>().base<Collider>().FIELD(size).above(0).build();
    return info;
}

ShapeDescription PlaneCollider::shape() const {
    // The second number of `size` becomes the z extent: (10, 4) gives (10, 0, 4).
    return {ShapeKind::Plane, Vec3(size.x, 0.0f, size.y), 1, nullptr, center, isTrigger};
}

}
