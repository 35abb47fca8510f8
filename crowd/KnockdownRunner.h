#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"

#include <string>
#include <vector>

class GameController;

namespace engine {
class Collider;
}

// What crowd runners and flag runners share: a course of waypoints recognised by their current
// names, the bull they watch, and being flung by the bull's attack, lying down and getting up again
// once the bull has gone far enough. Never placed itself; each runner adds its own fields and steps.
class KnockdownRunner : public engine::Component {
    ABSTRACT_COMPONENT(KnockdownRunner)

public:
    std::vector<engine::Ref<engine::GameObject>> Targets; // the waypoints, in course order
    int indexTarget = 0;                                  // the waypoint being headed for
    engine::Ref<engine::GameObject> Player;               // the bull, found when the runner first runs
    engine::Ref<engine::Animator> animator;  // plays "IdleCheer", "Sprint", "Dead" (and "Back Flip")
    engine::Ref<engine::NavMeshAgent> agent; // the runner's own, fetched when it first runs
    float f_Force = 0.0f;                    // forward push along the attack's facing when hit
    float U_Force = 0.0f;                    // upward push along the runner's own up when hit
    bool isDead = false;                     // knocked down
    bool lifeAgain = false;                  // while set, a downed runner does not get up
    float dist = 0.0f;                       // distance to the bull at the last revival test

protected:
    // True for an index inside `Targets` whose waypoint still exists.
    bool hasWaypoint(int index) const;
    // The collider's object carries the current name of the waypoint being headed for.
    bool isCurrentWaypoint(const engine::Collider& other) const;
    void headForCurrentWaypoint();
    // Requesting the state that already plays lets it run on.
    void play(const std::string& state);
    // A full look-at of the bull, world up as up.
    void faceBull();
    // Only while the bull exists.
    float distanceToBull() const;

    static bool isAttack(const engine::Collider& other);
    // The two pushes of a hit, continuous forces in the default mode: up along the runner, forward
    // along the attack's facing; the runner's Tumble, when it has one, shows the hit and spins it.
    void pushAwayFrom(const engine::Collider& attack);
    // The knock-down both runners share; the controller's `counter` rises, and the knock-down sound
    // plays, only for a runner that was standing.
    void fall(int GameController::*counter);
    // Measures `dist`; true once the bull is strictly farther than the revival distance and the body
    // is on the ground: a body still flying gets up where it comes down.
    bool readyToGetUp();
    // Stands up where it lies (upright again, when it tumbled) and sprints for the waypoint it was heading
    // for.
    void getUp();
};
