#include "gameflow/LevelManager.h"

#include "platform/core/Describe.h"

namespace {
void setActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}
void show(const engine::Ref<engine::Text>& text, int count, int total) {
    if (text) text->text = std::to_string(count) + " / " + std::to_string(total);
}
}

const engine::TypeInfo& LevelManager::describe() {
    using LM = LevelManager;
    static const engine::TypeInfo info =
        engine::TypeBuilder<LM>()
            .FIELD(isRunninMission)
            .FIELD(isFlagMission)
            .FIELD(counterRunner)
            .FIELD(totalrunning)
            .FIELD(counterbullfighter)
            .FIELD(totalbullfighter)
            .FIELD(_instruction)
            .FIELD(txtInstruction)
            .FIELD(isCompletedLevel)
            .FIELD(isActiveQuest)
            .FIELD(b_Enemies)
            .FIELD(r_Enemies)
            .FIELD(bullfighter)
            .FIELD(runningenem)
            .FIELD(_FieldFighter)
            .FIELD(_FieldMental)
            .FIELD(_txtcounterrunner)
            .FIELD(_txtbullfighter)
            .FIELD(GameInMinutes)
            .atLeast(0)
            .FIELD(secondsGame)
            .FIELD(QuestPop)
            .FIELD(myGame)
            .required()
            .METHOD(CheckRunningCounter)
            .validate([](LM& m, engine::ValidationContext& v) {
                if (m.isRunninMission && !m._txtcounterrunner)
                    v.error("_txtcounterrunner", "a crowd mission needs its counter text");
                if (m.isFlagMission && !m._txtbullfighter)
                    v.error("_txtbullfighter", "a flag mission needs its counter text");
            })
            .build();
    return info;
}

void LevelManager::Start() {
    if (txtInstruction) txtInstruction->text = _instruction;
    if (b_Enemies) {
        setActive(bullfighter, true);
        setActive(_FieldFighter, true);
    }
    if (r_Enemies) {
        setActive(_FieldMental, true);
        setActive(runningenem, true);
    }
    if (isActiveQuest) setActive(QuestPop, false);
    if (myGame) {
        myGame->t_timer.myMinutes = GameInMinutes;
        myGame->t_timer.myTime = secondsGame;
    }
}

void LevelManager::CheckRunningCounter() {
    if (isRunninMission && myGame) {
        counterRunner = myGame->_runninCounter;
        show(_txtcounterrunner, counterRunner, totalrunning);
    }
    if (isFlagMission && myGame) {
        counterbullfighter = myGame->_bullCounter;
        show(_txtbullfighter, counterbullfighter, totalbullfighter);
    }
    if (counterRunner >= totalrunning && counterbullfighter >= totalbullfighter && !isCompletedLevel) {
        if (GameController* controller = GameController::ins.get()) controller->Func_Success(true);
        isCompletedLevel = true;
    }
}
