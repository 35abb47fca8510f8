/*
 * Runs one level's mission against the counts kept by the game controller. Start prepares the
 * level: the instruction, the groups of people and the time limit in the controller's timer. Each
 * frame CheckRunningCounter copies the counts the level tracks, writes them to the HUD and, once
 * both targets are met, reports success through GameController::ins. The checks attached to
 * describe report settings with which a level could not be decided as intended.
 */
#include "gameflow/LevelManager.h"

#include "gameflow/RaceCheckC.h"
#include "platform/core/Describe.h"
#include "platform/physics/Collider.h"

namespace {
void setActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}
// Writes for example "3 / 5"; a missing text is skipped.
void show(const engine::Ref<engine::Text>& text, int count, int total) {
    if (text) text->text = std::to_string(count) + " / " + std::to_string(total);
}

// What decides the level: the counts it tracks, or a finish line below it when it tracks none. A
// target on a count the level does not track is never met by play, only by its scene value.
void checkOutcome(const LevelManager& m, engine::ValidationContext& v) {
    const auto* finish = m.gameObject().GetComponentInChildren<RaceCheckC>(true);
    if (!m.isRunninMission && !m.isFlagMission && !finish) {
        v.error("isRunninMission",
                "the level counts neither runners nor bullfighters, and has no finish line "
                "(RaceCheckC) below it: nothing can win it");
        return;
    }
    // A level with a finish line leaves this function before the target checks further down. Its
    // targets may therefore ask for counts it does not track, which is how a race keeps the
    // counters from declaring success.
    if (finish) {
        // One trigger among the colliders on the finish line's own object is enough.
        bool trigger = false;
        for (const auto* c : finish->gameObject().GetComponents<engine::Collider>())
            trigger = trigger || c->isTrigger;
        if (!trigger)
            v.error("isRunninMission", "the finish line \"" + finish->gameObject().name +
                                           "\" needs a trigger collider for the bulls to cross");
        // A race is decided at the line: targets the counters already meet would win it at once.
        if (!m.isRunninMission && !m.isFlagMission && m.totalrunning <= m.counterRunner &&
            m.totalbullfighter <= m.counterbullfighter)
            v.error("totalrunning", "a race's targets must stay out of reach of the counts it does not track "
                                    "(above 0), or the mission declares success before the race");
        return;
    }
    // CheckRunningCounter leaves an untracked count at its scene value. With a count of 0, a
    // target of 5 would stay unmet, while a target of 0 is met from the start and passes this
    // check.
    if (!m.isRunninMission && m.totalrunning > m.counterRunner)
        v.error("totalrunning",
                "asks for " + std::to_string(m.totalrunning) +
                    " crowd runners, but the level does not count them (isRunninMission off)");
    if (!m.isFlagMission && m.totalbullfighter > m.counterbullfighter)
        v.error("totalbullfighter",
                "asks for " + std::to_string(m.totalbullfighter) +
                    " bullfighters, but the level does not count them (isFlagMission off)");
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
                // show skips a missing text silently, so the level would count without the player
                // seeing it.
                if (m.isRunninMission && !m._txtcounterrunner)
                    v.error("_txtcounterrunner", "a crowd mission needs its counter text");
                if (m.isFlagMission && !m._txtbullfighter)
                    v.error("_txtbullfighter", "a flag mission needs its counter text");
                // The countdown counts only from above 1 s: below that a level can never be lost.
                if (m.secondsGame <= 1.0f)
                    v.error("secondsGame", "the countdown never runs at 1 s or less: give the level a time "
                                           "limit above 1 s");
                checkOutcome(m, v);
            })
            .build();
    return info;
}

void LevelManager::Start() {
    if (txtInstruction) txtInstruction->text = _instruction;
    // A flag that is off switches nothing off, so a group that must stay away has to be inactive
    // in the scene already.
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
        // The timer belongs to the controller and is shared: if two levels started in one scene,
        // the later one's limit would replace the earlier one's.
        myGame->t_timer.myMinutes = GameInMinutes;
        myGame->t_timer.myTime = secondsGame;
    }
}

void LevelManager::CheckRunningCounter() {
    // Only a tracked count is copied from the controller; the other keeps its own value and still
    // takes part in the test below.
    if (isRunninMission && myGame) {
        counterRunner = myGame->_runninCounter;
        show(_txtcounterrunner, counterRunner, totalrunning);
    }
    if (isFlagMission && myGame) {
        counterbullfighter = myGame->_bullCounter;
        show(_txtbullfighter, counterbullfighter, totalbullfighter);
    }
    // Both targets must hold. A crowd mission at 5 of 5 with bullfighters at 0 of 0 succeeds,
    // since 0 >= 0. The test is >= because several people may fall in one frame and carry the
    // count past its target.
    if (counterRunner >= totalrunning && counterbullfighter >= totalbullfighter && !isCompletedLevel) {
        if (GameController* controller = GameController::ins.get()) controller->Func_Success(true);
        // Set whether or not a controller was there to be told, so the level reports at most once.
        isCompletedLevel = true;
    }
}
