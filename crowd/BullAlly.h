#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"

// An allied bull: runs to its target point while play runs, and stands idle for good once there.
class BullAlly final : public engine::Component {
    COMPONENT(BullAlly)

public:
    engine::Ref<engine::Animator> animator; // with the states "Run" and "Idle"
    engine::Ref<engine::NavMeshAgent> agent;
    bool isCompleted = false;               // the target was reached; never cleared
    engine::Ref<engine::GameObject> Target; // the point to run to, recognised by name on entering

    // Runs while play runs and the target is not reached; idles otherwise.
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
