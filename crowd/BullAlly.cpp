/*
 * Steers an ally along its waypoints and then to its target, choosing the run or idle animation
 * each frame. While play runs, Update first lets passWaypoints advance nextWaypoint, then gives
 * the agent the point from heading, which is either a waypoint shifted sideways or the target.
 * Entering the target's trigger sets isCompleted, and from then on Update no longer touches the
 * agent.
 */
#include "crowd/BullAlly.h"

#include "gameflow/GameController.h"
#include "platform/core/Describe.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

const engine::TypeInfo& BullAlly::describe() {
    using B = BullAlly;
    static const engine::TypeInfo info =
        engine::TypeBuilder<B>()
            .FIELD(animator)
            .FIELD(agent)
            .FIELD(isCompleted)
            .FIELD(Target)
            .FIELD(waypoints)
            .FIELD(lineOffset)
            .FIELD(waypointReach)
            .FIELD(nextWaypoint)
            .validate([](B& b, engine::ValidationContext& v) {
                for (std::size_t i = 0; i < b.waypoints.size(); ++i)
                    if (!b.waypoints[i]) v.error("waypoints[" + std::to_string(i) + "]", "is empty");
            })
            .build();
    return info;
}

void BullAlly::Update() {
    const bool playing = GameController::ins && GameController::ins->isStartGame;
    if (playing && !isCompleted) {
        if (agent) {
            agent->setIsStopped(false);
            passWaypoints();
            // With neither a waypoint left nor a target, heading falls back to the ally's own
            // position, so no destination is set then.
            if (Target || nextWaypoint < static_cast<int>(waypoints.size())) agent->SetDestination(heading());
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

// Callers must check that the index is in range and the entry is set, since it is dereferenced
// here directly. With the neighbours 10 m apart along +Z and a lineOffset of 2, the result lies 2
// m towards +X.
engine::Vec3 BullAlly::waypoint(int i) const {
    const int last = static_cast<int>(waypoints.size()) - 1;
    const engine::Vec3 at = waypoints[static_cast<std::size_t>(i)]->position();
    if (lineOffset == 0.0f || last < 1) return at;
    // Square to the line through the neighbours, so a lane keeps its width round a bend.
    const auto& after = waypoints[static_cast<std::size_t>(std::min(i + 1, last))];
    const auto& before = waypoints[static_cast<std::size_t>(std::max(i - 1, 0))];
    if (!after || !before) return at;
    const engine::Vec3 d = after->position() - before->position();
    const float len = std::hypot(d.x, d.z);
    // Neighbours at the same ground position give no direction, and dividing by their distance
    // would divide by zero.
    if (len <= 0.0f) return at;
    return at + engine::Vec3{d.z / len, 0.0f, -d.x / len} * lineOffset;
}

void BullAlly::passWaypoints() {
    const engine::Vec3 me = transform().position();
    nextWaypoint = std::max(nextWaypoint, 0);
    while (nextWaypoint < static_cast<int>(waypoints.size())) {
        if (!waypoints[static_cast<std::size_t>(nextWaypoint)]) {
            ++nextWaypoint; // a scene fault the check reports; skipped rather than followed
            continue;
        }
        // Distances are measured to the shifted point, so each ally is judged on its own lane, and
        // height is ignored.
        const engine::Vec3 p = waypoint(nextWaypoint);
        const engine::Vec3 gap = me - p;
        bool passed = std::hypot(gap.x, gap.z) < waypointReach;
        if (!passed && nextWaypoint > 0 && waypoints[static_cast<std::size_t>(nextWaypoint - 1)]) {
            // Beyond the line square to the way in: a point missed by a wide turn is not chased back.
            const engine::Vec3 in = p - waypoint(nextWaypoint - 1);
            // Coming from z = 0 to a point at z = 10, an ally at x = 4, z = 11 is over 4 m away,
            // yet the product is 4 * 0 + 1 * 10, above zero, so it has passed.
            passed = gap.x * in.x + gap.z * in.z > 0.0f;
        }
        if (!passed) return;
        ++nextWaypoint;
    }
}

engine::Vec3 BullAlly::heading() const {
    if (nextWaypoint >= 0 && nextWaypoint < static_cast<int>(waypoints.size()) &&
        waypoints[static_cast<std::size_t>(nextWaypoint)])
        return waypoint(nextWaypoint);
    return Target ? Target->transform().position() : transform().position();
}
