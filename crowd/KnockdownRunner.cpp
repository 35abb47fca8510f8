/*
 * Gives runners their shared steps: heading for a waypoint, taking a hit, lying down and getting
 * up. For a hit, the derived runners call pushAwayFrom and then fall, which switches the agent
 * off. While the runner lies there, readyToGetUp tests distance and rest, and getUp hands the body
 * back to the agent. isDead links these steps, and lifeAgain can hold a runner down.
 */
#include "crowd/KnockdownRunner.h"

#include "crowd/Tumble.h"
#include "gameflow/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Describe.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
// A downed runner gets up only once the bull is farther away than this.
constexpr float kReviveDistance = 20.0f;
}

const engine::TypeInfo& KnockdownRunner::describe() {
    using R = KnockdownRunner;
    static const engine::TypeInfo info = engine::TypeBuilder<R>()
                                             .FIELD(Targets)
                                             .FIELD(indexTarget)
                                             .FIELD(Player)
                                             .FIELD(f_Force)
                                             .FIELD(U_Force)
                                             .FIELD(isDead)
                                             .FIELD(lifeAgain)
                                             .FIELD(dist)
                                             .build();
    return info;
}

// The range test comes first, so an empty course or an index of -1 never reaches the vector.
bool KnockdownRunner::hasWaypoint(int index) const {
    return index >= 0 && index < static_cast<int>(Targets.size()) && Targets[index];
}

// Compares the names as they are at this moment: a renamed waypoint is still recognised, but two
// waypoints with equal names cannot be told apart.
bool KnockdownRunner::isCurrentWaypoint(const engine::Collider& other) const {
    return hasWaypoint(indexTarget) && other.gameObject().name == Targets[indexTarget]->name;
}

void KnockdownRunner::headForCurrentWaypoint() {
    if (agent && hasWaypoint(indexTarget))
        agent->SetDestination(Targets[indexTarget]->transform().position());
}

void KnockdownRunner::play(const std::string& state) {
    if (animator) animator->Play(state);
}

void KnockdownRunner::faceBull() {
    if (Player) transform().LookAt(Player->transform().position());
}

float KnockdownRunner::distanceToBull() const {
    return glm::distance(transform().position(), Player->transform().position());
}

bool KnockdownRunner::isAttack(const engine::Collider& other) {
    return other.gameObject().CompareTag("Action");
}

// A runner without a Rigidbody still passes the hit to its Tumble but gets no force.
void KnockdownRunner::pushAwayFrom(const engine::Collider& attack) {
    if (auto* tumble = gameObject().GetComponent<Tumble>()) tumble->hit(attack);
    auto* body = gameObject().GetComponent<engine::Rigidbody>();
    if (!body) return;
    body->AddForce(U_Force * transform().up());
    body->AddForce(f_Force * attack.transform().forward());
}

void KnockdownRunner::fall(int GameController::*counter) {
    // Tested before isDead is set below, so a second hit on a lying runner adds no count and no
    // sound.
    if (!isDead) {
        if (GameController::ins) ++(GameController::ins.get()->*counter);
        if (auto* sound = gameObject().GetComponent<engine::AudioSource>()) sound->Play();
    }
    isDead = true;
    if (agent) agent->setEnabled(false);
    if (auto* tumble = gameObject().GetComponent<Tumble>()) tumble->fall();
    play("Dead");
    lifeAgain = false;
}

// Without a bull the runner stays down and dist keeps its old value. At exactly 20 it also stays
// down; at 20.5 it may rise if it has no Tumble or its Tumble is resting.
bool KnockdownRunner::readyToGetUp() {
    if (!Player) return false;
    dist = distanceToBull();
    if (dist <= kReviveDistance) return false;
    auto* tumble = gameObject().GetComponent<Tumble>();
    return !tumble || tumble->isResting();
}

void KnockdownRunner::getUp() {
    isDead = false;
    // Upright before the agent takes the body over again from where it stands.
    if (auto* tumble = gameObject().GetComponent<Tumble>()) tumble->getUp();
    if (agent) agent->setEnabled(true);
    // Comes after the agent is switched on, so that it is an active agent that receives the
    // destination.
    headForCurrentWaypoint();
    play("Sprint");
    lifeAgain = false;
}
