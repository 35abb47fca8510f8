#pragma once

#include "crowd/KnockdownRunner.h"
#include "platform/core/Math.h"

// A flag runner: runs from waypoint to waypoint and waits at each, facing the bull with its flag
// out and its arms posed. A bull that comes too close makes it back-flip away to the next
// waypoint. The bull's attack flings it down and counts it; it gets up once the bull is far away.
// It runs from the moment the scene starts, whether or not play has begun.
class RunEnemy final : public KnockdownRunner {
    COMPONENT(RunEnemy)

public:
    float Dist = 0.0f;                    // distance to the bull, measured every frame for the flip test
    bool isJumpd = false;                 // while set no flip starts and no flip push applies
    bool watchNowPlayer = false;          // waiting at the waypoint: faces the bull, flag out, arms posed
    bool reachdPoint = false;             // the current waypoint has been reached; a flip needs it
    float ff = 0.0f;                      // strength of the flip push
    engine::Ref<engine::GameObject> Flag; // shown only while waiting
    float _adNext = 0.0f;      // 1 once a flip has advanced the waypoint, 0 again on leaving the current one
    engine::Vec3 Offset{0.0f}; // Euler degrees added to every posed arm bone

    // The animator's arm bones, looked up when the runner first runs.
    engine::Ref<engine::GameObject> LeftUpperArm, LeftLowerArm, Leftarm;
    engine::Ref<engine::GameObject> RightupperArm, RightLowerArm, arm;
    // The pose references whose world rotations the arm bones copy while waiting.
    engine::Ref<engine::GameObject> uperarm, lowrarmObject, armObject;
    engine::Ref<engine::GameObject> Luperarm, LlowrarmObject, LarmObject;

    // Reads the saved "f_Force", names the waypoints after the runner and sprints for the next one.
    void Start() override;
    // Flip, watch and revival.
    void Update() override;
    // Copies the pose onto the arm bones, over the animated pose, while waiting.
    void LateUpdate() override;
    // Arrival at the current waypoint; a hit from the bull's attack pushes and knocks down.
    void OnTriggerEnter(engine::Collider& other) override;
    // Inside the current waypoint: waiting, and ready to flip.
    void OnTriggerStay(engine::Collider& other) override;
    // Leaving the current waypoint lets the next flip advance again.
    void OnTriggerExit(engine::Collider& other) override;

    // Knocks the runner down without pushing it; counted only when it was standing.
    void OnDead();
    // Delayed after a flip's advance: a standing runner heads for the new waypoint.
    void GoNow();
    // Delayed after each flip push: gravity returns, then as GoNow.
    void GravityOn();

private:
    void flipPush();
    void revive();
};
