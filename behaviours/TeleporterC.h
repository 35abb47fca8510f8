#pragma once

#include "platform/core/Component.h"

#include <string>

// A trigger volume that sends the player to scene `teleportToMap`, to arrive at the object named
// `spawnPointName` there (placed by that scene's SpawnPlayerC). Mounts are told to go first.
class TeleporterC final : public engine::Component {
    COMPONENT(TeleporterC)

public:
    std::string teleportToMap = "Level1";
    std::string spawnPointName = "PlayerSpawn1";
    bool allowMountEnter = true; // when clear, a player riding a mount is ignored

    void OnTriggerEnter(engine::Collider& other) override;
};
