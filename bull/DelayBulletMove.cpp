/*
 * Holds a projectile in place for a delay and then flies it straight. Start launches a routine
 * that waits, sets `moving` and schedules the end; Update moves the projectile only while `moving`
 * is set. Wall contact is handled in both states, as the trigger callback doesn't look at
 * `moving`.
 */
#include "bull/DelayBulletMove.h"

#include "bull/ProjectileFlight.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/framework/ProjectileStatus.h"
#include "platform/physics/Rigidbody.h"

const engine::TypeInfo& DelayBulletMove::describe() {
    using D = DelayBulletMove;
    static const engine::TypeInfo info = engine::TypeBuilder<D>()
                                             .FIELD(delay)
                                             .FIELD(speed)
                                             .FIELD(relativeDirection)
                                             .FIELD(duration)
                                             .FIELD(hitEffect)
                                             .FIELD(moving)
                                             .validate([](D& d, engine::ValidationContext& v) {
                                                 ProjectileFlight::requireStatus(d, v);
                                                 ProjectileFlight::requireBody(d, v);
                                             })
                                             .build();
    return info;
}

void DelayBulletMove::Start() {
    if (auto* status = ProjectileFlight::statusOf(*this)) hitEffect = status->hitEffect;
    // Kinematic from the start, so gravity doesn't pull the projectile down while it waits.
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    StartCoroutine(waitThenFly());
}

engine::Routine DelayBulletMove::waitThenFly() {
    co_await engine::seconds(delay);
    moving = true;
    // Scheduled after the wait, so the two times add up: with `delay` 1 and `duration` 1 the
    // projectile goes about 2 seconds after Start.
    world().Destroy(gameObject(), duration);
}

void DelayBulletMove::Update() {
    if (moving)
        ProjectileFlight::flyStraight(transform(), relativeDirection, speed, world().time().deltaTime);
}

void DelayBulletMove::OnTriggerEnter(engine::Collider& other) {
    if (ProjectileFlight::isWall(other)) ProjectileFlight::hitWall(*this, hitEffect);
}
