#include "platform/physics/CharacterController.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/physics/ColliderChecks.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsScene.h"

namespace engine {

const TypeInfo& CharacterController::describe() {
    static const TypeInfo info =
        TypeBuilder<CharacterController>()
            .base<Collider>()
            .FIELD(radius)
            .FIELD(height)
            .FIELD(stepOffset)
            .FIELD(slopeLimit)
            .validate([](CharacterController& c, ValidationContext& v) {
                requirePositive(v, "radius", c.radius);
                requirePositive(v, "height", c.height);
                if (c.stepOffset < 0.0f) v.error("stepOffset", "must not be negative");
                if (c.slopeLimit < 0.0f || c.slopeLimit > 90.0f)
                    v.error("slopeLimit", "must be within 0..90 degrees");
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
    if (!physics || !isActiveAndEnabled()) return CollisionFlags::None;
    const auto [travelled, flags] = physics->scene().moveCharacter(*this, displacement);
    MoveState& s = state_.value;
    s.flags = flags;
    s.grounded = any(flags & CollisionFlags::Below);
    const float dt = world().time().deltaTime;
    s.velocity = dt > 0.0f ? travelled / dt : Vec3(0.0f);
    return flags;
}

ShapeDescription CharacterController::shape() const {
    return {ShapeKind::Capsule, Vec3(radius, height, 0.0f), 1, nullptr, center, false};
}

}
