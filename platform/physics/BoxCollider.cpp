/*
 * Registers the box's size, which must be above zero, and hands its dimensions unscaled to the
 * simulation.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Describe.h"

namespace engine {

const TypeInfo& BoxCollider::describe() {
    static const TypeInfo info = TypeBuilder<BoxCollider>().base<Collider>().FIELD(size).above(0).build();
    return info;
}

ShapeDescription BoxCollider::shape() const {
    return {ShapeKind::Box, size, 1, nullptr, center, isTrigger};
}

}
