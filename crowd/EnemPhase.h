#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <vector>

// A wave trigger: when the bull enters its trigger volume it switches on the runners of the next
// wave, whose behaviours the scene keeps off until then.
class EnemPhase final : public engine::Component {
    COMPONENT(EnemPhase)

public:
    std::vector<engine::Ref<engine::GameObject>> nextEnemies; // each carries a MentalRunner

    // Only the "Player"-tagged bull wakes the wave; entering again changes nothing.
    void OnTriggerEnter(engine::Collider& other) override;
};
