#pragma once

#include "platform/core/Component.h"

// Mirrors one of the play controller's knock-down counters into an event variable every frame, so
// conditions (GlobalConditionC) can act on the level's progress. The variable starts at 0 with
// each scene: event variables outlive scenes, counters do not.
class KnockdownsToEventVar final : public engine::Component {
    COMPONENT(KnockdownsToEventVar)

public:
    int eventId = 0;
    bool countBullfighters = false; // the bullfighter counter, else the runner counter

    void Awake() override;
    void Update() override;
};
