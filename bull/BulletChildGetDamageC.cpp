/*
 * Hands a master projectile's damage and side to the child projectile that carries this component.
 * The validator asks for a ProjectileStatus on both objects, and Start still does nothing if
 * either is absent.
 */
#include "bull/BulletChildGetDamageC.h"

#include "bull/ProjectileFlight.h"
#include "platform/core/Describe.h"
#include "platform/framework/ProjectileStatus.h"

const engine::TypeInfo& BulletChildGetDamageC::describe() {
    using B = BulletChildGetDamageC;
    static const engine::TypeInfo info =
        engine::TypeBuilder<B>()
            .FIELD(master)
            .validate([](B& b, engine::ValidationContext& v) {
                ProjectileFlight::requireStatus(b, v);
                if (!b.master || !b.master->GetComponent<engine::ProjectileStatus>())
                    v.error("master", "must be a projectile with a ProjectileStatus");
            })
            .build();
    return info;
}

void BulletChildGetDamageC::Start() {
    engine::ProjectileStatus* own = ProjectileFlight::statusOf(*this);
    const engine::ProjectileStatus* from =
        master ? master->GetComponent<engine::ProjectileStatus>() : nullptr;
    if (!own || !from) return;
    // Copied once, so a change to the master's status after this point doesn't reach the child.
    own->totalDamage = from->totalDamage;
    own->sideTag = from->sideTag;
}
