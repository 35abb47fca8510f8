/*
 * Attaches a projectile to its shooter in Start and removes it when its time is up or, unless it
 * penetrates, at a wall. Start reads the shooter from the ProjectileStatus, so that must be filled
 * in before Start runs.
 */
#include "bull/BulletSetParentC.h"

#include "bull/ProjectileFlight.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/framework/ProjectileStatus.h"

const engine::TypeInfo& BulletSetParentC::describe() {
    using B = BulletSetParentC;
    static const engine::TypeInfo info =
        engine::TypeBuilder<B>()
            .FIELD(duration)
            .FIELD(penetrate)
            .FIELD(hitEffect)
            .FIELD(setRotation)
            .FIELD(rotationSetTo)
            .validate([](B& b, engine::ValidationContext& v) { ProjectileFlight::requireStatus(b, v); })
            .build();
    return info;
}

void BulletSetParentC::Start() {
    engine::ProjectileStatus* status = ProjectileFlight::statusOf(*this);
    if (status) hitEffect = status->hitEffect;
    if (setRotation) transform().setEulerAngles(rotationSetTo);
    if (status && status->shooter) {
        engine::Transform& shooter = status->shooter->transform();
        transform().SetParent(&shooter, true);
        const engine::Vec3 at = transform().position();
        // Only the world z is taken from the shooter: a shot at (2, 1, 5) with its shooter at z 3
        // goes to (2, 1, 3).
        transform().setPosition({at.x, at.y, shooter.position().z});
    }
    // Scheduled even when there is no shooter to ride on.
    world().Destroy(gameObject(), duration);
}

void BulletSetParentC::OnTriggerEnter(engine::Collider& other) {
    if (penetrate || !ProjectileFlight::isWall(other)) return;
    ProjectileFlight::showHitEffect(*this, hitEffect);
    world().Destroy(gameObject());
}
