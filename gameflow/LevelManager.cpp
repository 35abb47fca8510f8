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
        engine::TypeBuilder<LM>("LevelManager")
            .field("isRunninMission", &LM::isRunninMission)
            .field("isFlagMission", &LM::isFlagMission)
            .field("counterRunner", &LM::counterRunner)
            .field("totalrunning", &LM::totalrunning)
            .field("counterbullfighter", &LM::counterbullfighter)
            .field("totalbullfighter", &LM::totalbullfighter)
            .field("_instruction", &LM::_instruction)
            .field("txtInstruction", &LM::txtInstruction)
            .field("isCompletedLevel", &LM::isCompletedLevel)
            .field("isActiveQuest", &LM::isActiveQuest)
            .field("b_Enemies", &LM::b_Enemies)
            .field("r_Enemies", &LM::r_Enemies)
            .field("bullfighter", &LM::bullfighter)
            .field("runningenem", &LM::runningenem)
            .field("_FieldFighter", &LM::_FieldFighter)
            .field("_FieldMental", &LM::_FieldMental)
            .field("_txtcounterrunner", &LM::_txtcounterrunner)
            .field("_txtbullfighter", &LM::_txtbullfighter)
            .field("GameInMinutes", &LM::GameInMinutes)
            .field("secondsGame", &LM::secondsGame)
            .field("QuestPop", &LM::QuestPop)
            .field("myGame", &LM::myGame)
            .method("CheckRunningCounter", &LM::CheckRunningCounter)
            .validate([](LM& m, engine::ValidationContext& v) {
                if (!m.myGame) v.error("myGame", "the play scene's controller is required");
                if (m.isRunninMission && !m._txtcounterrunner)
                    v.error("_txtcounterrunner", "a crowd mission needs its counter text");
                if (m.isFlagMission && !m._txtbullfighter)
                    v.error("_txtbullfighter", "a flag mission needs its counter text");
                if (m.GameInMinutes < 0) v.error("GameInMinutes", "must not be negative");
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
