#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/nav/ObstacleAvoidance.h"
#include "platform/physics/RuntimeState.h"

namespace engine {

// Walks its object over the navigation mesh to a destination, steering round other agents, as one
// member of the scene's crowd. While enabled it places the object each fixed step (and keeps the
// object's Rigidbody kinematic, so physics does not fight it); disabled, the body is physics' again;
// enabled again, it goes on from the point of the mesh nearest to where the object then is.
class NavMeshAgent final : public Component {
    COMPONENT(NavMeshAgent)

public:
    float speed = 3.5f;
    float angularSpeed = 120.0f; // degrees per second it turns to face where it goes
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f; // it stops this close to the destination
    float radius = 0.5f;
    float height = 2.0f;
    // Detour always eases agents into their destination over the last two radii; turning this off
    // does not change that.
    bool autoBraking = true;
    // How carefully it steers round other agents: people fleeing in a crowd can do with less than
    // those who must keep formation.
    ObstacleAvoidance obstacleAvoidanceType = ObstacleAvoidance::High;

    // Heads for the point of the mesh nearest to `target`. False when the agent is disabled or nothing
    // of the mesh is near the target. Before the mesh exists it is remembered for when it does.
    bool SetDestination(const Vec3& target);
    // The destination asked for last (the agent's own position when it has none).
    Vec3 destination() const;
    bool isStopped() const { return stopped_; }
    // A stopped agent halts at once and keeps its path; set false to go on along it.
    void setIsStopped(bool stopped) { stopped_ = stopped; }
    // Along the path to the destination; 0 without one; infinite while the path is being searched.
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const;
    Vec3 velocity() const;
    // Moves the agent to the point of the mesh nearest to `position` (up to 25 units away); false when
    // there is none.
    bool Warp(const Vec3& position);
    bool isOnNavMesh() const;
    // Forgets the destination; the agent comes to a stop.
    void ResetPath();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AgentCrowd;

    struct Run {
        bool joined = false;
        int slot = -1; // its agent in the crowd; -1 while it is not on the mesh
        bool hasDestination = false;
        Vec3 destination{0.0f};
        // The crowd settings last handed over, to notice changes.
        float appliedSpeed = -1.0f;
        float appliedAcceleration = -1.0f;
        float appliedRadius = -1.0f;
        float appliedHeight = -1.0f;
        ObstacleAvoidance appliedAvoidance = ObstacleAvoidance::High;
    };
    RuntimeState<Run> run_;
    bool stopped_ = false;
};

}
