#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// A spawn marker: creates the player from `player` when the scene has none, or moves the player
// that survived the scene change to the spawn point its CharacterStatus names. Either way it records
// the player's position ("PlayerX", "PlayerY", "PlayerZ") and keeps only the player's main camera.
class SpawnPlayerC final : public engine::Component {
    COMPONENT(SpawnPlayerC)

public:
    engine::Ref<engine::GameObject> player;  // the template to create when there is no player
    engine::Ref<engine::GameObject> mainCam; // the camera found when creating
    // Set while a saved game is being loaded: the existing player stays where the save put it.
    // Cleared by the first spawner that finds an existing player.
    static inline bool onLoadGame = false;

    void Start() override;

private:
    void createPlayer();
    void placeSurvivor(engine::GameObject& survivor);
    void recordPosition(const engine::GameObject& playerObject);
};
