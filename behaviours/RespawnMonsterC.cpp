/*
 * Start launches one coroutine that chooses a tagged point, waits, creates a single enemy beside
 * it and schedules its own object's removal. The point is chosen before the wait, so points added
 * during the delay are not considered.
 */
#include "behaviours/RespawnMonsterC.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"

const engine::TypeInfo& RespawnMonsterC::describe() {
    using R = RespawnMonsterC;
    static const engine::TypeInfo info = engine::TypeBuilder<R>()
                                             .FIELD(enemy)
                                             .required()
                                             .FIELD(pointName)
                                             .FIELD(delay)
                                             .atLeast(0)
                                             .FIELD(randomPoint)
                                             .atLeast(0)
                                             .build();
    return info;
}

void RespawnMonsterC::Start() {
    StartCoroutine(respawn());
}

engine::Routine RespawnMonsterC::respawn() {
    const std::vector<engine::GameObject*> points = world().FindGameObjectsWithTag(pointName);
    if (points.empty()) {
        // Removal falls at the same time as on the normal path: with a delay of 3, four seconds
        // after the start.
        world().Destroy(gameObject(), delay + 1.0f);
        co_return;
    }
    // Held as a Ref so that it can be tested again after the wait; the index relies on Range
    // leaving out its upper bound.
    const engine::Ref<engine::GameObject> point =
        points[world().random().Range(0, static_cast<int>(points.size()))];
    co_await engine::seconds(delay);
    // A point removed while we waited leaves nowhere to create the creature.
    if (point && enemy) {
        const float dx = world().random().Range(0.0f, randomPoint);
        const float dz = world().random().Range(0.0f, randomPoint);
        // Height stays that of the point: from (20, 1, 5) with randomPoint 10, x lands in 20 to 30
        // and z in 5 to 15.
        const engine::Vec3 at = point->transform().position() + engine::Vec3(dx, 0.0f, dz);
        engine::GameObject& creature = world().Instantiate(*enemy, at, point->transform().rotation());
        creature.name = enemy->name;
    }
    world().Destroy(gameObject(), 1.0f);
}
