#include "platform/physics/BoxCollider.h"

#include "platform/core/Describe.h"
#include "platform/physics/ColliderChecks.h"

namespace engine {

const TypeInfo& BoxCollider::describe() {
    static const TypeInfo info =
        TypeBuilder<BoxCollider>()
            .base<Collider>()
            .FIELD(size)
            .validate([](BoxCollider& c, ValidationContext& v) { requirePositive(v, "size", c.size); })
            .build();
    return info;
}

ShapeDescription BoxCollider::shape() const {
    return {ShapeKind::Box, size, 1, nullptr, center, isTrigger};
}

}
