/*
 * Drives a runner round a closed circuit. Start takes the waypoints from the container and renames
 * them, Update picks sprinting or cheering, and OnTriggerEnter moves the index on or knocks the
 * runner down. A knock-down sets both isStopedMe and isDead, and newLifeFunc clears them once the
 * bull is far enough away.
 */
#include "crowd/MentalRunner.h"

#include "gameflow/GameController.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"

#include <string>

const engine::TypeInfo& MentalRunner::describe() {
    using R = MentalRunner;
    static const engine::TypeInfo info =
        engine::TypeBuilder<R>()
            .base<KnockdownRunner>()
            .FIELD(_way)
            .FIELD(L_Array)
            .FIELD(isStopedMe)
            .METHOD(OnDead)
            .validate([](R& r, engine::ValidationContext& v) {
                // A template may leave the circuit to the scene that places it.
                if (!r._way) {
                    if (!v.inTemplate()) v.error("_way", "a runner needs a waypoint container");
                    return;
                }
                // Counts the container's children, since Start fills Targets from them. Four
                // waypoints allow start indices 0 to 3.
                const int count = static_cast<int>(r._way->transform().children().size());
                if (count == 0)
                    v.error("_way", "the waypoint container \"" + r._way->name + "\" has no waypoints");
                else if (r.indexTarget < 0 || r.indexTarget >= count)
                    v.error("indexTarget", "starts at " + std::to_string(r.indexTarget) +
                                               " but the circuit has " + std::to_string(count) +
                                               " waypoints");
            })
            .build();
    return info;
}

void MentalRunner::Start() {
    Targets.clear();
    if (_way)
        for (engine::Transform* child : _way->transform().children())
            Targets.emplace_back(&child->gameObject());
    agent = gameObject().GetComponent<engine::NavMeshAgent>();
    animator = gameObject().GetComponent<engine::Animator>();
    Player = world().FindWithTag("Player");
    play("IdleCheer");
    faceBull();
    L_Array = static_cast<int>(Targets.size());
    // Named after the runner, so a runner crossing another runner's circuit ignores its waypoints.
    for (int i = 0; i < L_Array; ++i)
        Targets[i]->name = gameObject().name + " Way" + std::to_string(i);
}

void MentalRunner::Update() {
    const bool playing = GameController::ins && GameController::ins->isStartGame;
    if (playing && !isStopedMe && !isDead) {
        // Asked for again on every sprinting frame, so an index moved on by OnTriggerEnter takes
        // effect at the next update.
        headForCurrentWaypoint();
        play("Sprint");
        if (agent) agent->setIsStopped(false);
    } else if (!isDead) {
        play("IdleCheer");
        if (agent) agent->setIsStopped(true);
        faceBull();
    }
    // Does not depend on play running: a runner that gets up outside play goes back to cheering at
    // the next update. readyToGetUp stands last, so dist is measured only for a downed runner that
    // is allowed to rise.
    if (isDead && isStopedMe && !lifeAgain && readyToGetUp()) newLifeFunc();
}

void MentalRunner::OnTriggerEnter(engine::Collider& other) {
    if (isCurrentWaypoint(other) && !isStopedMe) {
        ++indexTarget;
        // With four waypoints the index goes from 3 to 4 and so back to 0, which closes the
        // circuit.
        if (indexTarget >= L_Array) indexTarget = 0;
    }
    if (isAttack(other)) {
        // A runner already lying is pushed again, but fall does not count it again.
        pushAwayFrom(other);
        OnDead();
    }
}

void MentalRunner::OnDead() {
    fall(&GameController::_runninCounter);
    isStopedMe = true;
    dist = 0.0f;
}

void MentalRunner::newLifeFunc() {
    // Also releases a runner that the scene had held in place before the hit.
    isStopedMe = false;
    getUp();
}
