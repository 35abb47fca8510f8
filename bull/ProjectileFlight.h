#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace engine {
class Collider;
class ProjectileStatus;
class ValidationContext;
}

// Steps the projectile behaviours share.
namespace ProjectileFlight {

// Moves `t` by its own `relativeDirection` turned into the world, at `speed` for `dt` seconds;
// directly, not through physics.
void flyStraight(engine::Transform& t, const engine::Vec3& relativeDirection, float speed, float dt);

bool isWall(const engine::Collider& other);

// Copies `hitEffect`, when set, at the projectile's placement.
void showHitEffect(engine::Component& projectile, const engine::Ref<engine::GameObject>& hitEffect);

// A flying projectile met a wall: its hit effect shows, a bomb hit explodes once, and it goes at once.
void hitWall(engine::Component& projectile, const engine::Ref<engine::GameObject>& hitEffect);

// The ProjectileStatus on the projectile's own object, which every projectile behaviour works with.
engine::ProjectileStatus* statusOf(const engine::Component& projectile);
void requireStatus(const engine::Component& projectile, engine::ValidationContext& v);
// Projectiles that fly themselves switch their body to kinematic, so they need one.
void requireBody(const engine::Component& projectile, engine::ValidationContext& v);

}
