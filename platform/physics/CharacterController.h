#pragma once

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFlags.h"

namespace engine {

// An upright capsule that moves only when told to, by Move: it slides along walls, climbs steps up to
// `stepOffset`, treats slopes steeper than `slopeLimit` as walls and stands on what is below it. It is
// a collider of its own (never part of a rigid body): triggers see it, ray casts hit it, bodies bounce
// off it. Its capsule is `height` long end to end around `center` (which starts at 0, 1, 0).
class CharacterController final : public Collider {
    COMPONENT(CharacterController)

public:
    CharacterController();

    float radius = 0.5f;
    float height = 2.0f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f; // degrees

    // Moves the object by `displacement` as far as the world lets it; what the capsule touched on the
    // way. Nothing moves while the controller is disabled or the world has no physics.
    CollisionFlags Move(const Vec3& displacement);
    // Whether the last Move touched something below.
    bool isGrounded() const { return state_.value.grounded; }
    // How fast the last Move went (the distance it covered over that frame's deltaTime).
    Vec3 velocity() const { return state_.value.velocity; }
    CollisionFlags collisionFlags() const { return state_.value.flags; }

    ShapeDescription shape() const override;
    bool joinsBody() const override { return false; }

private:
    struct MoveState {
        bool grounded = false;
        Vec3 velocity{0.0f};
        CollisionFlags flags = CollisionFlags::None;
    };
    RuntimeState<MoveState> state_;
};

}
