/*
 * Shows a prompt while an attack begun now would find a runner in front of the bull once the
 * wind-up is over. Each frame Update measures the bull's velocity from its last position and
 * carries it straight ahead by windUp seconds. It moves each live runner the same time along its
 * waypoints with alongCourse, and inReach tests the gap between the two. The last position and
 * placed_ carry over between frames, and OnDisable resets placed_.
 */
#include "crowd/HeadReachCue.h"

#include "crowd/MentalRunner.h"
#include "gameflow/GameController.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace {

constexpr std::size_t kCourseAhead = 3; // waypoints looked ahead: far more than a wind-up covers

}

const engine::TypeInfo& HeadReachCue::describe() {
    using C = HeadReachCue;
    static const engine::TypeInfo info = engine::TypeBuilder<C>()
                                             .FIELD(bull)
                                             .required()
                                             .FIELD(runners)
                                             .required()
                                             .FIELD(cue)
                                             .required()
                                             .FIELD(prompt)
                                             .FIELD(windUp)
                                             .FIELD(nearest)
                                             .FIELD(farthest)
                                             .FIELD(side)
                                             .validate([](C& c, engine::ValidationContext& v) {
                                                 if (c.windUp < 0.0f)
                                                     v.error("windUp", "must not be negative");
                                                 if (c.side <= 0.0f) v.error("side", "must be above 0");
                                                 // Equal distances are refused too, as they would
                                                 // leave a reach with no depth.
                                                 if (c.farthest <= c.nearest)
                                                     v.error("farthest", "must lie beyond nearest");
                                             })
                                             .build();
    return info;
}

// Takes the runner's predicted offset from the bull and splits it into distance ahead and distance
// sideways, ignoring height. Facing +Z, an offset of (1, 0, 3) is 3 ahead and 1 to the right. The
// forward vector needs a horizontal part, because it is flattened and normalised.
bool HeadReachCue::inReach(const engine::Vec3& then, const engine::Vec3& forward) const {
    const engine::Vec3 ahead = glm::normalize(engine::Vec3{forward.x, 0.0f, forward.z});
    const engine::Vec3 right{ahead.z, 0.0f, -ahead.x};
    const auto along = [&](const engine::Vec3& v) { return v.x * ahead.x + v.z * ahead.z; };
    const auto across = [&](const engine::Vec3& v) { return v.x * right.x + v.z * right.z; };
    // No allowance for a runner the bull catches up with at its horns: pressed there, it slips off
    // to a side rather than being pushed on.
    return along(then) >= nearest && along(then) <= farthest && std::abs(across(then)) <= side;
}

engine::Vec3 HeadReachCue::alongCourse(const engine::Vec3& from, const std::vector<engine::Vec3>& course,
                                       float distance) {
    // Walks the legs, using up distance as it goes: 5 m from the origin through (0, 0, 3) and (4,
    // 0, 3) spends 3 on the first leg and 2 on the second, ending at (2, 0, 3). The starting
    // height is kept. A course that is too short ends at its last point, and an empty one returns
    // the start.
    engine::Vec3 at = from;
    for (const engine::Vec3& point : course) {
        const engine::Vec3 leg{point.x - at.x, 0.0f, point.z - at.z};
        const float length = glm::length(leg);
        // A leg of zero length is reached here only with no distance left, and the check avoids
        // dividing by it.
        if (length >= distance) return at + (length > 0.0f ? leg * (distance / length) : leg);
        at += leg;
        distance -= length;
    }
    return at;
}

void HeadReachCue::Update() {
    if (!bull) return;
    const engine::Vec3 at = bull->transform().position();
    const float dt = world().time().deltaTime;
    // The bull moves by its own steps, not by its body's speed: its velocity is what the last frame did.
    const engine::Vec3 bullVelocity = placed_ && dt > 0.0f ? (at - lastBull_) / dt : engine::Vec3{0.0f};
    // Recorded before the early return below, so the velocity still covers a single frame when
    // play starts or a block ends.
    lastBull_ = at;
    placed_ = true;
    const GameController* game = GameController::ins.get();
    if (!game || !game->isStartGame || game->outcomeDecided() || bull->attackBlocked() || !runners) {
        show(false);
        return;
    }
    const engine::Vec3 bullThen = at + bullVelocity * windUp;
    bool reach = false;
    for (engine::Transform* child : runners->transform().children()) {
        const auto* runner = child->gameObject().GetComponent<MentalRunner>();
        if (!runner || !runner->isActiveAndEnabled() || runner->isDead) continue;
        // A runner without an active agent counts as standing still, so its predicted place is
        // where it is now.
        const engine::Vec3 velocity = runner->agent && runner->agent->isActiveAndEnabled()
                                          ? runner->agent->velocity()
                                          : engine::Vec3{0.0f};
        // Runners turn at their waypoints, so where one will be is on its course, not straight on.
        std::vector<engine::Vec3> course;
        // The index wraps round the list: with four targets and indexTarget at 3, the entries read
        // are 3, 0 and 1. Empty entries are skipped without counting towards the limit, and an
        // empty list never reaches the modulo.
        for (std::size_t i = 0; i < runner->Targets.size() && course.size() < kCourseAhead; ++i) {
            const auto& waypoint = runner->Targets[(runner->indexTarget + i) % runner->Targets.size()];
            if (waypoint) course.push_back(waypoint->transform().position());
        }
        const float speed = glm::length(engine::Vec3{velocity.x, 0.0f, velocity.z});
        const engine::Vec3 then = alongCourse(child->position(), course, speed * windUp) - bullThen;
        if (inReach(then, bull->transform().forward())) {
            reach = true;
            break;
        }
    }
    show(reach);
}

void HeadReachCue::OnDisable() {
    show(false);
    // Makes the first frame after enabling again use zero velocity, rather than treating all
    // movement made meanwhile as one frame's step.
    placed_ = false;
}

// Clears the text only while it still equals the prompt, so words put there by other code stay.
void HeadReachCue::show(bool on) {
    if (!cue) return;
    if (on)
        cue->text = prompt;
    else if (cue->text == prompt)
        cue->text.clear();
}
