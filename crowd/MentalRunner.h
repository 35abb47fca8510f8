#pragma once

#include "crowd/KnockdownRunner.h"

// A crowd runner: cheers at the bull until play starts, then sprints round its own circuit of
// waypoints. The bull's attack flings it down and counts it; it gets up once the bull is far away.
class MentalRunner final : public KnockdownRunner {
    COMPONENT(MentalRunner)

public:
    engine::Ref<engine::GameObject> _way; // the circuit: its direct children, in order, are the waypoints
    int L_Array = 0;                      // number of waypoints, set when the runner first runs
    bool isStopedMe = false; // held in place: set on knock-down, or by a scene to keep it cheering

    // Takes the circuit, names its waypoints after this runner and starts cheering at the bull.
    void Start() override;
    // Sprints while play runs, cheers otherwise, and gets up once the bull is far away.
    void Update() override;
    // Advances past the current waypoint; a hit from the bull's attack pushes and knocks down.
    void OnTriggerEnter(engine::Collider& other) override;

    // Knocks the runner down without pushing it; counted only when it was standing.
    void OnDead();

private:
    void newLifeFunc();
};
