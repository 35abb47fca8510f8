#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"

#include <vector>

// An allied bull: runs to its target point while play runs, and stands idle for good once there. A
// rival in a race runs along the race's line first, point by point, keeping `lineOffset` metres to
// the right of it, and only then heads for its target.
class BullAlly final : public engine::Component {
    COMPONENT(BullAlly)

public:
    engine::Ref<engine::Animator> animator; // with the states "Run" and "Idle"
    engine::Ref<engine::NavMeshAgent> agent;
    bool isCompleted = false;               // the target was reached; never cleared
    engine::Ref<engine::GameObject> Target; // the point to run to, recognised by name on entering
    std::vector<engine::Ref<engine::Transform>> waypoints; // run through first, in order
    float lineOffset = 0.0f;                               // metres right of the waypoints' line
    float waypointReach = 2.5f; // a waypoint this near (or passed) counts as reached
    int nextWaypoint = 0;       // the waypoint run for; past the last, the target

    // Where the ally heads for now: its next waypoint, offset to its side of the line, or the target.
    engine::Vec3 heading() const;

    // Runs while play runs and the target is not reached; idles otherwise.
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Vec3 waypoint(int i) const;
    void passWaypoints();
};
