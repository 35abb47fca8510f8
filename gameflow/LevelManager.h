#pragma once

#include "gameflow/GameController.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

#include <string>

// A level's mission: states the instruction, wakes the level's groups of people, sets the
// countdown, shows the knock-down counts against their targets and declares success once.
class LevelManager final : public engine::Component {
    COMPONENT(LevelManager)

public:
    bool isRunninMission = false;
    bool isFlagMission = false;
    int counterRunner = 0;
    int totalrunning = 0;
    int counterbullfighter = 0;
    int totalbullfighter = 0;
    std::string _instruction;
    engine::Ref<engine::Text> txtInstruction;
    bool isCompletedLevel = false;
    bool isActiveQuest = false;
    bool b_Enemies = false;
    bool r_Enemies = false;
    engine::Ref<engine::GameObject> bullfighter;
    engine::Ref<engine::GameObject> runningenem;
    engine::Ref<engine::GameObject> _FieldFighter;
    engine::Ref<engine::GameObject> _FieldMental;
    engine::Ref<engine::Text> _txtcounterrunner;
    engine::Ref<engine::Text> _txtbullfighter;
    int GameInMinutes = 0;
    float secondsGame = 0.0f;
    engine::Ref<engine::GameObject> QuestPop;
    engine::Ref<GameController> myGame;

    void Start() override;
    void Update() override { CheckRunningCounter(); }
    void CheckRunningCounter();
};
