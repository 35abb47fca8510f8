#pragma once

#include "platform/core/Math.h"

#include <vector>

class dtCrowd;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class NavMesh;
class NavMeshAgent;

// Every enabled NavMeshAgent, as members of one DetourCrowd on the current navigation mesh. An agent
// that joins where there is no mesh (yet), or too far from it, waits and is placed as soon as it can
// be. The crowd grows as agents join.
class AgentCrowd {
public:
    AgentCrowd();
    ~AgentCrowd();
    AgentCrowd(const AgentCrowd&) = delete;
    AgentCrowd& operator=(const AgentCrowd&) = delete;

    // Moves every agent onto `mesh` (null: off any mesh, waiting).
    void setMesh(NavMesh* mesh);
    void join(NavMeshAgent& agent);
    void leave(NavMeshAgent& agent);
    // One step of the crowd; agents' objects are then placed where it put them.
    void update(float seconds);

    bool setDestination(NavMeshAgent& agent, const Vec3& target);
    void resetPath(NavMeshAgent& agent);
    bool warp(NavMeshAgent& agent, const Vec3& position);
    // The agent's state in the crowd; null while it is not on the mesh.
    const dtCrowdAgent* state(const NavMeshAgent& agent) const;
    // Along the path; 0 without a destination, infinite while the path is being searched.
    float remaining(const NavMeshAgent& agent) const;

private:
    bool place(NavMeshAgent& agent, const Vec3& near);
    void unplace(NavMeshAgent& agent);
    void requestTarget(NavMeshAgent& agent);
    float effectiveSpeed(const NavMeshAgent& agent) const;
    // Hands the agent's current settings to its crowd agent when they changed.
    void applySettings(NavMeshAgent& agent);
    // The crowd settings for the agent at `speed`, remembered as the ones handed over.
    dtCrowdAgentParams handOver(NavMeshAgent& agent, float speed);
    void follow(NavMeshAgent& agent, float seconds);
    // A new crowd with room for at least `capacity` agents as big as `radius`; placed agents move over.
    void recreate(int capacity, float radius);

    NavMesh* mesh_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    int capacity_ = 0;
    int placed_ = 0;
    float maxRadius_ = 0.0f;
    std::vector<NavMeshAgent*> agents_; // in joining order
};

}
