/*
 * Declares the radius field with above(0) as its bound and passes the radius in size.x, where
 * makeShape reads it.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Describe.h"

namespace engine {

const TypeInfo& SphereCollider::describe() {
    static const TypeInfo info =
        TypeBuilder<SphereCollider>().base<Collider>().FIELD(radius).above(0).build();
    return info;
}

ShapeDescription SphereCollider::shape() const {
    return {ShapeKind::Sphere, Vec3(radius, 0.0f, 0.0f), 1, nullptr, center, isTrigger};
}

}
