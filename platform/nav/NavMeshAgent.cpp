/*
 * Passes an agent's calls on to the crowd of its world's Navigation system. Enabling the agent
 * joins it to the crowd and disabling takes it out; the crowd keeps its slot and destination in
 * run_. What is asked about path and motion is read from the crowd's state, and comes out as false
 * or zero when there is no Navigation. Changed settings are not sent from here: the crowd compares
 * them at each update.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/nav/AgentCrowd.h"
#include "platform/nav/Navigation.h"

#include <DetourCrowd.h>

namespace engine {

// Built once, on the first call. angularSpeed is given no lower bound here; the crowd counts a
// negative one as 0 when it turns the agent.
const TypeInfo& NavMeshAgent::describe() {
    static const TypeInfo info = TypeBuilder<NavMeshAgent>()
                                     .FIELD(speed)
                                     .atLeast(0)
                                     .FIELD(angularSpeed)
                                     .FIELD(acceleration)
                                     .atLeast(0)
                                     .FIELD(stoppingDistance)
                                     .atLeast(0)
                                     .FIELD(radius)
                                     .above(0)
                                     .FIELD(height)
                                     .above(0)
                                     .FIELD(autoBraking)
                                     .FIELD(obstacleAvoidanceType)
                                     .METHOD(ResetPath)
                                     .build();
    return info;
}

namespace {
// Null in a world without a Navigation system, which each caller checks for.
AgentCrowd* crowdOf(const Component& c) {
    auto* navigation = c.world().system<Navigation>();
    return navigation ? &navigation->crowd() : nullptr;
}
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    AgentCrowd* crowd = crowdOf(*this);
    return crowd && crowd->setDestination(*this, target);
}

// Gives the target as it was asked for, which may lie off the mesh.
Vec3 NavMeshAgent::destination() const {
    return run_.value.hasDestination ? run_.value.destination : transform().position();
}

float NavMeshAgent::remainingDistance() const {
    const AgentCrowd* crowd = crowdOf(*this);
    return crowd ? crowd->remaining(*this) : 0.0f;
}

// False while a path is still being searched; pathPending tells that apart from having no
// destination.
bool NavMeshAgent::hasPath() const {
    const AgentCrowd* crowd = crowdOf(*this);
    const dtCrowdAgent* s = crowd ? crowd->state(*this) : nullptr;
    return s && s->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
    const AgentCrowd* crowd = crowdOf(*this);
    const dtCrowdAgent* s = crowd ? crowd->state(*this) : nullptr;
    // An agent waiting to be placed on the mesh counts as pending once it has a destination,
    // though remainingDistance gives 0 for it.
    if (!s) return run_.value.joined && run_.value.hasDestination;
    return s->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           s->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// The velocity in the crowd after its last step, not one worked out from the object's movement;
// zero while the agent is not placed.
Vec3 NavMeshAgent::velocity() const {
    const AgentCrowd* crowd = crowdOf(*this);
    const dtCrowdAgent* s = crowd ? crowd->state(*this) : nullptr;
    return s ? Vec3(s->vel[0], s->vel[1], s->vel[2]) : Vec3(0.0f);
}

bool NavMeshAgent::Warp(const Vec3& position) {
    AgentCrowd* crowd = crowdOf(*this);
    return crowd && crowd->warp(*this, position);
}

bool NavMeshAgent::isOnNavMesh() const {
    return run_.value.slot >= 0;
}

// Without a crowd the destination is still cleared here, since destination reads it from run_
// alone.
void NavMeshAgent::ResetPath() {
    if (AgentCrowd* crowd = crowdOf(*this))
        crowd->resetPath(*this);
    else
        run_.value.hasDestination = false;
}

// If there is a mesh within reach, joining moves the object onto it at once, not at the next step.
void NavMeshAgent::OnEnable() {
    if (AgentCrowd* crowd = crowdOf(*this)) crowd->join(*this);
}

void NavMeshAgent::OnDisable() {
    if (AgentCrowd* crowd = crowdOf(*this)) crowd->leave(*this);
}

}
