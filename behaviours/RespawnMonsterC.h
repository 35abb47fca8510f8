#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <string>

// After `delay` seconds, creates a fresh `enemy` near a random object tagged `pointName` (in the
// square `randomPoint` units toward +x and +z), then removes its own object a second later.
class RespawnMonsterC final : public engine::Component {
    COMPONENT(RespawnMonsterC)

public:
    engine::Ref<engine::GameObject> enemy;
    std::string pointName = "SpawnPoint"; // a tag, not an object name
    float delay = 3.0f;
    float randomPoint = 10.0f;

    void Start() override;

private:
    engine::Routine respawn();
};
