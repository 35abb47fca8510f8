#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <vector>

// A race level's course: puts the bull on its start grid as the level starts, shows the race's Burst
// button while the level runs, and holds the racing line that the rivals run along, the HUD measures
// places by and a player reads the track from.
class RaceCourse final : public engine::Component {
    COMPONENT(RaceCourse)

public:
    engine::Ref<engine::Transform> bull;
    engine::Ref<engine::Transform> startGrid;         // the bull's start position and heading
    engine::Ref<engine::Transform> finish;            // the finish line, on the line
    std::vector<engine::Ref<engine::Transform>> line; // start to beyond the finish, in order
    engine::Ref<engine::GameObject> burstButton;      // shown only in a race

    void Start() override;
    void OnDisable() override;

    // The line's points where they are now.
    std::vector<engine::Vec3> points() const;
    // Metres along the line from its start to the finish line.
    float finishDistance() const;
};
