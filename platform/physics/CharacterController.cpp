/*
 * Moves an upright capsule on request and remembers the outcome. Move passes the displacement to
 * the physics scene, then stores the flags, grounded state and velocity that the getters return
 * until the next Move.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsScene.h"

namespace engine {

const TypeInfo& CharacterController::describe() {
    static const TypeInfo info =
        TypeBuilder<CharacterController>()
            .base<Collider>()
            .FIELD(radius)
            .above(0)
            .FIELD(height)
            .above(0)
            .FIELD(stepOffset)
            .atLeast(0)
            .FIELD(slopeLimit)
            .range(0, 90)
            .validate([](CharacterController& c, ValidationContext& v) {
                if (c.isTrigger) v.error("isTrigger", "a character controller cannot be a trigger");
            })
            .build();
    return info;
}

CharacterController::CharacterController() {
    center = Vec3(0.0f, 1.0f, 0.0f);
}

CollisionFlags CharacterController::Move(const Vec3& displacement) {
    auto* physics = world().system<Physics>();
    // Returning here leaves the stored state alone, so isGrounded and velocity still tell of the
    // last Move that ran.
    if (!physics || !isActiveAndEnabled()) return CollisionFlags::None;
    const auto [travelled, flags] = physics->scene().moveCharacter(*this, displacement);
    MoveState& s = state_.value;
    s.flags = flags;
    s.grounded = any(flags & CollisionFlags::Below);
    const float dt = world().time().deltaTime;
    // Covering 0.1 in 0.02 s gives 5 per second; a zero deltaTime gives zero velocity instead of a
    // division by zero.
    s.velocity = dt > 0.0f ? travelled / dt : Vec3(0.0f);
    return flags;
}

ShapeDescription CharacterController::shape() const {
    return {ShapeKind::Capsule, Vec3(radius, height, 0.0f), 1, nullptr, center, false};
}

}
