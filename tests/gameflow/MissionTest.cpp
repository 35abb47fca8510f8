/*
 * Checks how a mission turns the controller's counters into texts and a single success. Each test
 * builds an inactive level with mission(), adjusts its fields, and starts it with begin(). It then
 * writes the counters on the controller and steps a frame for the mission to read them. Successes
 * are counted through the score they award, so a repeated success shows up even though the
 * completed flag would look the same.
 */
#include "gameflow/LevelActive.h"
#include "gameflow/LevelManager.h"
#include "gameflow/Levels.h"
#include "tests/gameflow/PlaySceneFixture.h"

namespace {

class MissionTest : public PlaySceneTest {
protected:
    // A level object with a mission; it starts when activated.
    LevelManager& mission(bool runners, int runnersNeeded, bool flags, int flagsNeeded) {
        engine::GameObject& level = hw.world().createObject("Level");
        level.SetActive(false);
        auto& m = level.AddComponent<LevelManager>();
        m.isRunninMission = runners;
        m.totalrunning = runnersNeeded;
        m.isFlagMission = flags;
        m.totalbullfighter = flagsNeeded;
        // Takes the controller that exists at this moment, so the scene must be loaded before a
        // mission is built, and a reload needs a new mission.
        m.myGame = GameController::ins;
        m._txtcounterrunner = &hw.world().createObject("RunnerCount").AddComponent<engine::Text>();
        m._txtbullfighter = &hw.world().createObject("FlagCount").AddComponent<engine::Text>();
        m.txtInstruction = &hw.world().createObject("Instruction").AddComponent<engine::Text>();
        m._instruction = "Knock them down!";
        return m;
    }
    void begin(LevelManager& m) {
        m.gameObject().SetActive(true);
        hw.step();
    }
    int successes() {
        // Each success schedules the award; count the awards after they arrive.
        hw.stepSeconds(2.6);
        // One success adds 200 points, so a second would make 400 / 200 = 2. The base stays 0,
        // which relies on the test starting with no stored score.
        return (hw.prefs().GetInt("TotalScore") - scoreBefore) / 200;
    }
    int scoreBefore = 0;
};

}

TEST_F(MissionTest, SetupShowsTheInstructionWakesGroupsAndSetsTheCountdown) {
    LevelManager& m = mission(true, 3, false, 0);
    engine::GameObject* groups[4];
    int i = 0;
    for (const char* name : {"Fighters", "FieldFighters", "FieldRunners", "Runners"}) {
        groups[i] = &hw.world().createObject(name);
        // All groups sleep at first, so those found active were woken by the mission.
        groups[i++]->SetActive(false);
    }
    m.bullfighter = groups[0];
    m._FieldFighter = groups[1];
    m._FieldMental = groups[2];
    m.runningenem = groups[3];
    // With only the runner flag set, the last two groups must wake and the two fighter groups stay
    // asleep.
    m.b_Enemies = false;
    m.r_Enemies = true;
    m.isActiveQuest = true;
    // Created active, so finding it inactive later shows that the mission hid it.
    m.QuestPop = &hw.world().createObject("QuestPop");
    m.GameInMinutes = 2;
    m.secondsGame = 15.5f;
    begin(m);
    EXPECT_EQ(m.txtInstruction->text, "Knock them down!");
    EXPECT_FALSE(groups[0]->activeSelf());
    EXPECT_FALSE(groups[1]->activeSelf());
    EXPECT_TRUE(groups[2]->activeSelf());
    EXPECT_TRUE(groups[3]->activeSelf());
    EXPECT_FALSE(m.QuestPop->activeSelf());
    EXPECT_EQ(controller().t_timer.myMinutes, 2);
    EXPECT_FLOAT_EQ(controller().t_timer.myTime, 15.5f);
}

TEST_F(MissionTest, CrowdMissionCountsBeforePlayAndSucceedsOnce) {
    LevelManager& m = mission(true, 10, false, 0);
    begin(m);
    EXPECT_EQ(m._txtcounterrunner->text, "0 / 10") << "shown before play begins";
    // The counter is set directly, so no crowd is needed. Nine of ten is the last value that must
    // not win.
    controller()._runninCounter = 9;
    hw.step();
    EXPECT_FALSE(m.isCompletedLevel);
    controller()._runninCounter = 10;
    hw.step();
    EXPECT_TRUE(m.isCompletedLevel) << "success in the frame the counter reaches the target";
    EXPECT_TRUE(controller().levelCompleted);
    // Past the target the text still follows the counter, but no second success may come of it.
    controller()._runninCounter = 11;
    hw.step();
    EXPECT_EQ(m._txtcounterrunner->text, "11 / 10");
    EXPECT_EQ(successes(), 1);
}

TEST_F(MissionTest, TwoCountLevelNeedsBothTargetsInEitherOrder) {
    struct Step {
        int runners, flags;
        bool won;
    };
    // The values are totals, not increments. In the first order the runners are done at once, yet
    // 1 of 2 flags holds the win back; the second order reverses the roles.
    const std::vector<std::vector<Step>> orders = {
        {{3, 0, false}, {3, 1, false}, {3, 2, true}},
        {{0, 2, false}, {2, 2, false}, {3, 2, true}},
    };
    for (const auto& order : orders) {
        // A completed level stays completed, so the second order needs a fresh scene and mission.
        hw.load("MainScene");
        hw.step();
        LevelManager& m = mission(true, 3, true, 2);
        begin(m);
        for (const Step& s : order) {
            controller()._runninCounter = s.runners;
            controller()._bullCounter = s.flags;
            hw.step();
            EXPECT_EQ(m.isCompletedLevel, s.won) << s.runners << "/" << s.flags;
        }
        EXPECT_EQ(m._txtbullfighter->text, "2 / 2");
    }
}

TEST_F(MissionTest, TargetsAlreadyMetSucceedInTheFirstFrame) {
    // With nothing tracked and both targets at zero, 0 of 0 already counts as reached.
    LevelManager& m = mission(false, 0, false, 0);
    begin(m);
    EXPECT_TRUE(m.isCompletedLevel);
    EXPECT_FALSE(controller().isStartGame) << "before play has begun";
    EXPECT_EQ(successes(), 1);
}

TEST_F(MissionTest, UntrackedCountKeepsItsSceneValue) {
    // A flag-only level whose crowd target is out of reach can never be won by flags alone.
    LevelManager& m = mission(false, 1, true, 1);
    begin(m);
    // Five would pass the target of 1 if it were read. As runners are not tracked, counterRunner
    // stays 0 and blocks the win, although the flags are complete.
    controller()._runninCounter = 5;
    controller()._bullCounter = 1;
    hw.step();
    EXPECT_EQ(m.counterRunner, 0);
    EXPECT_FALSE(m.isCompletedLevel);
}
