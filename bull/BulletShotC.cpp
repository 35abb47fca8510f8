/*
 * Flies a projectile along a direction in its own frame, moving the transform directly in Update.
 * Start prepares the hit effect, the body and the lifetime, and the trigger callback handles an
 * earlier end at a wall. The flight and wall rules come from ProjectileFlight.
 */
#include "bull/BulletShotC.h"

#include "bull/ProjectileFlight.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/framework/ProjectileStatus.h"
#include "platform/physics/Rigidbody.h"

const engine::TypeInfo& BulletShotC::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<BulletShotC>()
                                             .FIELD(Speed)
                                             .FIELD(relativeDirection)
                                             .FIELD(duration)
                                             .FIELD(hitEffect)
                                             .validate([](BulletShotC& b, engine::ValidationContext& v) {
                                                 ProjectileFlight::requireStatus(b, v);
                                                 ProjectileFlight::requireBody(b, v);
                                             })
                                             .build();
    return info;
}

void BulletShotC::Start() {
    // A status replaces whatever `hitEffect` the scene set; without one the scene's value stays.
    if (auto* status = ProjectileFlight::statusOf(*this)) hitEffect = status->hitEffect;
    // Kinematic, so that gravity and forces don't compete with the movement made in Update.
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    world().Destroy(gameObject(), duration);
}

void BulletShotC::Update() {
    ProjectileFlight::flyStraight(transform(), relativeDirection, Speed, world().time().deltaTime);
}

void BulletShotC::OnTriggerEnter(engine::Collider& other) {
    if (ProjectileFlight::isWall(other)) ProjectileFlight::hitWall(*this, hitEffect);
}
