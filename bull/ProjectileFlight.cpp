/*
 * Helpers for moving a projectile, recognising a wall and ending the flight there, plus checks
 * that the components they rely on are present. They keep no state: everything comes from the
 * projectile passed in, and statusOf is the one lookup behind both the wall hit and the
 * validation.
 */
#include "bull/ProjectileFlight.h"

#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/framework/ProjectileStatus.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace ProjectileFlight {

void flyStraight(engine::Transform& t, const engine::Vec3& relativeDirection, float speed, float dt) {
    // The direction is not normalised, so its length scales the speed: (0, 0, 1) at speed 20 for
    // 0.02 s moves 0.4 units along the object's own Z axis.
    t.setPosition(t.position() + t.rotation() * relativeDirection * speed * dt);
}

bool isWall(const engine::Collider& other) {
    return other.gameObject().CompareTag("Wall");
}

void showHitEffect(engine::Component& projectile, const engine::Ref<engine::GameObject>& hitEffect) {
    if (hitEffect)
        projectile.world().Instantiate(*hitEffect, projectile.transform().position(),
                                       projectile.transform().rotation());
}

void hitWall(engine::Component& projectile, const engine::Ref<engine::GameObject>& hitEffect) {
    // Comes before Destroy because the effect is placed from the projectile's transform.
    showHitEffect(projectile, hitEffect);
    engine::ProjectileStatus* status = statusOf(projectile);
    if (status && status->bombHit.enabled) status->Explosion();
    projectile.world().Destroy(projectile.gameObject());
}

engine::ProjectileStatus* statusOf(const engine::Component& projectile) {
    return projectile.gameObject().GetComponent<engine::ProjectileStatus>();
}

void requireStatus(const engine::Component& projectile, engine::ValidationContext& v) {
    // Reports the absence as a validation error, whereas hitWall just skips the explosion.
    if (!statusOf(projectile)) v.error("gameObject", "needs a ProjectileStatus on the same object");
}

void requireBody(const engine::Component& projectile, engine::ValidationContext& v) {
    if (!projectile.gameObject().GetComponent<engine::Rigidbody>())
        v.error("gameObject", "needs a Rigidbody on the same object");
}

}
