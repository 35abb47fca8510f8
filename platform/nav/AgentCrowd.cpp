/*
 * Keeps one DetourCrowd in step with the agents that have joined: each is put on the mesh, given
 * its settings and target, moved by the crowd's step, and its object is then set where the crowd
 * has it. An agent stays in agents_ from join to leave but holds a slot only while placed, so a
 * negative slot marks one that waits, and update tries those again. Slot numbers mean something
 * only to the current crowd_, so they are given up before it is freed. place grows the crowd
 * through recreate, which in turn calls place for each agent it moves over.
 */
#include "platform/nav/AgentCrowd.h"

#include "platform/core/GameObject.h"
#include "platform/nav/CrowdParams.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

#include <DetourCrowd.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr int kFirstCapacity = 64;
// DetourCrowd makes the cells of its neighbour grid three times the radius it is given. Given twice the
// largest agent's, a cell is as wide as the shortest look-out (6 radii) and a neighbour query walks 9
// cells, not 25: in a dense crowd these queries were a sixth of the step. (The same radius widens where
// an agent joining is looked for on the mesh; ours join at points already on it.)
constexpr float kGridScale = 2.0f;
// Where an agent looks for the mesh: close by first, then up to 25 units away.
constexpr Vec3 kNearReach{1.0f, 2.0f, 1.0f};
constexpr Vec3 kFarReach{25.0f, 50.0f, 25.0f};

// The far box is searched only when the near one holds no polygon, so the usual case looks at few
// of them. The reaches are half sizes: mesh that begins 3 units to the side is missed by the first
// search and found by the second.
bool nearestOnMesh(const NavMesh& mesh, const Vec3& point, Vec3& onMesh, dtPolyRef* ref) {
    return mesh.nearest(point, kNearReach, onMesh, ref) || mesh.nearest(point, kFarReach, onMesh, ref);
}

float distance(const float* a, const float* b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

}

AgentCrowd::AgentCrowd() = default;

AgentCrowd::~AgentCrowd() {
    // Agents can outlive the crowd; a cleared state leaves them unjoined and without a slot in it.
    for (NavMeshAgent* a : agents_)
        a->run_.value = {};
    dtFreeCrowd(crowd_);
}

void AgentCrowd::setMesh(NavMesh* mesh) {
    // unplace still needs the old crowd, so this comes before the crowd is freed.
    for (NavMeshAgent* a : agents_)
        unplace(*a);
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    capacity_ = 0;
    mesh_ = mesh;
    if (!mesh_) return;
    float radius = 0.0f;
    for (NavMeshAgent* a : agents_)
        radius = std::max(radius, a->radius);
    // 10 agents get room for 64, 50 get room for 100. Nobody holds a slot here, so recreate moves
    // no one and the loop below does the placing.
    recreate(std::max(kFirstCapacity, static_cast<int>(agents_.size()) * 2), radius);
    for (NavMeshAgent* a : agents_)
        place(*a, a->transform().position());
}

void AgentCrowd::join(NavMeshAgent& agent) {
    NavMeshAgent::Run& run = agent.run_.value;
    if (run.joined) return;
    // The flag keeps an agent from being listed twice. Without a mesh it only waits in the list
    // until setMesh or update places it.
    run.joined = true;
    agents_.push_back(&agent);
    if (mesh_) place(agent, agent.transform().position());
}

void AgentCrowd::leave(NavMeshAgent& agent) {
    NavMeshAgent::Run& run = agent.run_.value;
    if (!run.joined) return;
    unplace(agent);
    std::erase(agents_, &agent);
    // The destination is kept: enabled again, the agent heads on for it.
    run.joined = false;
}

void AgentCrowd::recreate(int capacity, float radius) {
    // Positions are copied out first, because giving up the slots and freeing the crowd ends the
    // states they are read from. Velocities and paths are not carried over: place hands over
    // settings and asks for the target anew.
    std::vector<std::pair<NavMeshAgent*, Vec3>> placed;
    for (NavMeshAgent* a : agents_)
        if (const dtCrowdAgent* s = state(*a))
            placed.emplace_back(a, Vec3(s->npos[0], s->npos[1], s->npos[2]));
    for (auto& [a, at] : placed)
        unplace(*a);
    dtFreeCrowd(crowd_);
    crowd_ = dtAllocCrowd();
    capacity_ = capacity;
    // With no agents joined the radius comes in as 0; the floor keeps the neighbour grid's cells
    // from having no size.
    maxRadius_ = std::max(radius, 0.1f);
    crowd_->init(capacity_, maxRadius_ * kGridScale, &mesh_->mesh());
    setUpAvoidance(*crowd_);
    for (auto& [a, at] : placed)
        place(*a, at);
}

// Expects an agent without a slot, or placed_ would count it twice. On false the agent has no slot
// and goes on waiting.
bool AgentCrowd::place(NavMeshAgent& agent, const Vec3& near) {
    NavMeshAgent::Run& run = agent.run_.value;
    Vec3 at;
    if (!mesh_ || !nearestOnMesh(*mesh_, near, at, nullptr)) return false;
    // A full crowd of 64 becomes one of 128. An agent wider than any before it keeps the capacity
    // but needs a new crowd too, since the grid is sized by the largest radius when the crowd is
    // made.
    if (placed_ >= capacity_ || agent.radius > maxRadius_)
        recreate(placed_ >= capacity_ ? capacity_ * 2 : capacity_, std::max(maxRadius_, agent.radius));
    const dtCrowdAgentParams params = handOver(agent, agent.speed);
    run.slot = crowd_->addAgent(&at.x, &params);
    if (run.slot < 0) return false;
    ++placed_;
    agent.transform().setPosition(mesh_->toGround(at));
    if (auto* body = agent.gameObject().GetComponent<Rigidbody>()) body->setDrivenExternally(true);
    // The agent was added at its full speed. If it is stopped, 0 now differs from, say, 3.5 and it
    // is made to stand still. With a stoppingDistance it also starts at 0, having no target yet;
    // once the target is requested below, the next update gives it its speed back.
    applySettings(agent);
    if (run.hasDestination) requestTarget(agent);
    return true;
}

// Does nothing for an agent without a slot, so callers need not ask first. The destination stays
// in the run state for the next place.
void AgentCrowd::unplace(NavMeshAgent& agent) {
    NavMeshAgent::Run& run = agent.run_.value;
    if (run.slot < 0) return;
    crowd_->removeAgent(run.slot);
    run.slot = -1;
    --placed_;
    if (auto* body = agent.gameObject().GetComponent<Rigidbody>()) body->setDrivenExternally(false);
}

// The pointer leads into the crowd's own storage, so it must not be kept across a recreate or
// setMesh.
const dtCrowdAgent* AgentCrowd::state(const NavMeshAgent& agent) const {
    const int slot = agent.run_.value.slot;
    return slot >= 0 && crowd_ ? crowd_->getAgent(slot) : nullptr;
}

void AgentCrowd::requestTarget(NavMeshAgent& agent) {
    NavMeshAgent::Run& run = agent.run_.value;
    Vec3 onMesh;
    dtPolyRef ref = 0;
    if (run.slot >= 0 && nearestOnMesh(*mesh_, run.destination, onMesh, &ref))
        crowd_->requestMoveTarget(run.slot, ref, &onMesh.x);
}

bool AgentCrowd::setDestination(NavMeshAgent& agent, const Vec3& target) {
    NavMeshAgent::Run& run = agent.run_.value;
    if (!run.joined) return false;
    if (run.slot < 0) {
        // Not on the mesh yet: heads there once it is placed.
        run.hasDestination = true;
        run.destination = target;
        return true;
    }
    Vec3 onMesh;
    dtPolyRef ref = 0;
    // Looked up before anything is stored: a target too far from the mesh leaves the earlier
    // destination in force.
    if (!nearestOnMesh(*mesh_, target, onMesh, &ref)) return false;
    run.hasDestination = true;
    // The point as asked for is kept, not the one on the mesh, so it can be looked up again on
    // another mesh.
    run.destination = target;
    return crowd_->requestMoveTarget(run.slot, ref, &onMesh.x);
}

void AgentCrowd::resetPath(NavMeshAgent& agent) {
    NavMeshAgent::Run& run = agent.run_.value;
    run.hasDestination = false;
    if (run.slot >= 0) crowd_->resetMoveTarget(run.slot);
}

bool AgentCrowd::warp(NavMeshAgent& agent, const Vec3& position) {
    NavMeshAgent::Run& run = agent.run_.value;
    Vec3 onMesh;
    if (!run.joined || !mesh_ || !nearestOnMesh(*mesh_, position, onMesh, nullptr)) return false;
    // The new point is already known here, so a warp to nowhere leaves the agent as it was. Taking
    // a new slot drops the old velocity and path; a destination is requested again from the new
    // place.
    unplace(agent);
    return place(agent, onMesh);
}

float AgentCrowd::remaining(const NavMeshAgent& agent) const {
    const dtCrowdAgent* s = state(agent);
    if (!s || s->targetState == DT_CROWDAGENT_TARGET_NONE || s->targetState == DT_CROWDAGENT_TARGET_FAILED)
        return 0.0f;
    // Infinity, not 0, so that effectiveSpeed does not take an agent whose path is still being
    // searched for one that has arrived.
    if (s->targetState != DT_CROWDAGENT_TARGET_VALID) return std::numeric_limits<float>::infinity();
    // Along the corners the crowd steers by; past the last one known, straight on to the target.
    float total = 0.0f;
    const float* from = s->npos;
    for (int i = 0; i < s->ncorners; ++i) {
        total += distance(from, &s->cornerVerts[3 * i]);
        from = &s->cornerVerts[3 * i];
    }
    // The crowd knows only the next few corners, so the last one need not be the path's end. Legs
    // of 3 and 4 with the target 10 further on give 17; with the end flag on the last corner the
    // sum stays 7.
    if (s->ncorners == 0 || !(s->cornerFlags[s->ncorners - 1] & DT_STRAIGHTPATH_END))
        total += distance(from, s->targetPos);
    return total;
}

float AgentCrowd::effectiveSpeed(const NavMeshAgent& agent) const {
    if (agent.isStopped()) return 0.0f;
    // remaining is 0 without a target, so an idle agent with a stoppingDistance gets speed 0 as
    // well.
    if (agent.stoppingDistance > 0.0f && remaining(agent) <= agent.stoppingDistance) return 0.0f;
    return agent.speed;
}

void AgentCrowd::applySettings(NavMeshAgent& agent) {
    NavMeshAgent::Run& run = agent.run_.value;
    dtCrowdAgent* s = crowd_->getEditableAgent(run.slot);
    const float speed = effectiveSpeed(agent);
    // The applied values are plain copies of the settings, so exact comparison is enough to tell
    // that nothing changed.
    if (speed == run.appliedSpeed && agent.acceleration == run.appliedAcceleration &&
        agent.radius == run.appliedRadius && agent.height == run.appliedHeight &&
        agent.obstacleAvoidanceType == run.appliedAvoidance)
        return;
    if (speed == 0.0f && run.appliedSpeed != 0.0f) {
        // Stopping means standing still now, not coasting to a halt.
        for (float* v : {s->vel, s->nvel, s->dvel})
            v[0] = v[1] = v[2] = 0.0f;
    }
    const dtCrowdAgentParams params = handOver(agent, speed);
    crowd_->updateAgentParameters(run.slot, &params);
}

// Records the settings as applied before they are sent, so a caller must pass the result on to the
// crowd; otherwise applySettings would later see no change and leave them out.
dtCrowdAgentParams AgentCrowd::handOver(NavMeshAgent& agent, float speed) {
    NavMeshAgent::Run& run = agent.run_.value;
    run.appliedSpeed = speed;
    run.appliedAcceleration = agent.acceleration;
    run.appliedRadius = agent.radius;
    run.appliedHeight = agent.height;
    run.appliedAvoidance = agent.obstacleAvoidanceType;
    return crowdParams(agent.radius, agent.height, speed, agent.acceleration, agent.obstacleAvoidanceType);
}

void AgentCrowd::follow(NavMeshAgent& agent, float seconds) {
    const dtCrowdAgent* s = state(agent);
    Transform& t = agent.transform();
    t.setPosition(mesh_->toGround(Vec3(s->npos[0], s->npos[1], s->npos[2])));
    // Turn about the vertical towards where it goes, at most angularSpeed.
    const Vec3 heading(s->vel[0], 0.0f, s->vel[2]);
    // When it hardly moves, the direction of its velocity means little, so it keeps the way it
    // faces.
    if (glm::length(heading) < 0.1f) return;
    // The angle is counted from +z: a heading along +x gives 90 degrees.
    const Quat facing = glm::angleAxis(std::atan2(heading.x, heading.z), kUp);
    const Quat current = t.rotation();
    const float angle = glm::angle(glm::normalize(glm::inverse(current) * facing));
    const float step = glm::radians(std::max(agent.angularSpeed, 0.0f)) * seconds;
    // At 120 degrees a second and a step of 0.02 s it may turn 2.4 degrees; 90 degrees off, that
    // is about 0.027 of the way. An angle of 0 takes the first branch, so nothing is divided by
    // it.
    t.setRotation(angle <= step ? facing : glm::slerp(current, facing, step / angle));
}

void AgentCrowd::update(float seconds) {
    if (!crowd_) return;
    // Placing and settings come before the crowd's step, so that a change made since the last one
    // already counts in this one.
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& a = *agents_[i];
        if (a.run_.value.slot < 0)
            place(a, a.transform().position());
        else
            applySettings(a);
    }
    crowd_->update(seconds, nullptr);
    for (NavMeshAgent* a : agents_)
        if (a->run_.value.slot >= 0) follow(*a, seconds);
}

}
