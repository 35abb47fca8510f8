/*
 * Applies a force in each frame while a flag is set and lets a timed coroutine clear that flag.
 * Awake and Start look up the body and the bull that Update needs; without either, no force is
 * added but the timer still runs.
 */
#include "bull/PlayerHit.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::TypeInfo& PlayerHit::describe() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<PlayerHit>()
            .FIELD(forcec)
            .FIELD(isActiveforce)
            .FIELD(Player)
            .FIELD(tt)
            .METHOD(Wait_Stop)
            .validate([](PlayerHit& p, engine::ValidationContext& v) {
                if (!p.gameObject().GetComponent<engine::Rigidbody>())
                    v.error("gameObject", "needs a Rigidbody on the same object");
            })
            .build();
    return info;
}

void PlayerHit::Awake() {
    body_ = gameObject().GetComponent<engine::Rigidbody>();
}

void PlayerHit::Start() {
    // A reference set beforehand survives when no object carries the tag.
    if (engine::GameObject* bull = world().FindWithTag("Player")) Player = &bull->transform();
}

void PlayerHit::Update() {
    if (!isActiveforce) return;
    // Once per frame, not per physics step: the push follows the frame rate.
    if (body_ && Player) body_->AddForce(-Player->forward() * forcec);
    StartCoroutine("Wait_Stop");
}

engine::Routine PlayerHit::Wait_Stop() {
    world().log().info("Ok");
    co_await engine::seconds(tt);
    // The routine from the first pushing frame gets here first and ends the push.
    isActiveforce = false;
    world().log().info("Done");
}
