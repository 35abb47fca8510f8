#pragma once

#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace engine {
class World;
}

// The level's countdown, held by the game controller and set by the mission.
struct MyTimerC {
    float myTime = 0.0f; // seconds left within the current minute
    engine::Ref<engine::Text> txtmyTimer;
    bool isStopTime = true;
    int myMinutes = 0; // whole minutes left besides myTime

    // One step of the countdown; the controller calls it every frame.
    void TimeCounter(engine::World& world);

    RECORD(MyTimerC)
};
