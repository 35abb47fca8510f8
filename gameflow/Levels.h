#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <string>
#include <vector>

// The play scene's level-set switch: reads the chosen mode, puts the bull at that mode's start and
// activates that mode's level set.
class Levels final : public engine::Component {
    COMPONENT(Levels)

public:
    int ModeIndex = 0;
    int isBullFighter = 0;
    int isStreetRampage = 1;
    int isRacingBull = 2;
    int isRampage = 3;
    engine::Ref<engine::Transform> myPlayer;
    std::vector<engine::Ref<engine::Transform>> p_Positions;
    std::string strBullFighter;
    std::string strStreetRampage;
    std::string strRacingBull;
    std::string strRampage;
    engine::Ref<engine::GameObject> levelsFighter;
    engine::Ref<engine::GameObject> levelsStRampage;
    engine::Ref<engine::GameObject> levelsRacing;
    engine::Ref<engine::GameObject> levelsRampage;

    void Awake() override;
    void Start() override;
};
