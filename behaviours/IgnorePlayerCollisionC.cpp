/*
 * Switches off collisions between this object's colliders and the main player's, pair by pair and
 * once. Start only launches the coroutine, which does the work after its wait; if the player or
 * the physics system is absent then, it ends without trying again.
 */
#include "behaviours/IgnorePlayerCollisionC.h"

#include "behaviours/GlobalConditionC.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

const engine::TypeInfo& IgnorePlayerCollisionC::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<IgnorePlayerCollisionC>()
            .validate([](IgnorePlayerCollisionC& c, engine::ValidationContext& v) {
                // Searches the children too, as ignorePlayer does, so a collider on a child is
                // enough.
                if (c.gameObject().GetComponentsInChildren<engine::Collider>(true).empty())
                    v.error("", "needs a collider on its object");
            })
            .build();
    return info;
}

void IgnorePlayerCollisionC::Start() {
    StartCoroutine(ignorePlayer());
}

engine::Routine IgnorePlayerCollisionC::ignorePlayer() {
    co_await engine::seconds(0.2f);
    // Read after the wait, so a player published in the meantime is seen.
    engine::GameObject* player = GlobalConditionC::mainPlayer.get();
    auto* physics = world().system<engine::Physics>();
    // On the player's side only colliders on the player object itself are paired, not those of its
    // children.
    if (!player || !physics) co_return;
    // Solid shapes only: a trigger of either side still reports the player.
    for (engine::Collider* mine : gameObject().GetComponentsInChildren<engine::Collider>(true))
        for (engine::Collider* theirs : player->GetComponents<engine::Collider>())
            if (!mine->isTrigger && !theirs->isTrigger) physics->IgnoreCollision(*mine, *theirs);
}
