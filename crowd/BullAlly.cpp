#include "crowd/BullAlly.h"

#include "gameflow/GameController.h"
#include "platform/core/Describe.h"
#include "platform/physics/Collider.h"

const engine::TypeInfo& BullAlly::describe() {
    using B = BullAlly;
    static const engine::TypeInfo info =
        engine::TypeBuilder<B>().FIELD(animator).FIELD(agent).FIELD(isCompleted).FIELD(Target).build();
    return info;
}

void BullAlly::Update() {
    const bool playing = GameController::ins && GameController::ins->isStartGame;
    if (playing && !isCompleted) {
        if (agent) {
            agent->setIsStopped(false);
            if (Target) agent->SetDestination(Target->transform().position());
        }
        if (animator) animator->Play("Run");
        return;
    }
    if (animator) animator->Play("Idle");
    // Once there, the agent is left as it was: the ally simply stands.
    if (!isCompleted && agent) agent->setIsStopped(true);
}

void BullAlly::OnTriggerEnter(engine::Collider& other) {
    if (Target && other.gameObject().name == Target->name) isCompleted = true;
}
