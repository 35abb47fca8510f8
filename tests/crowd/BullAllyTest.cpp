#include "crowd/BullAlly.h"
#include "tests/crowd/CrowdFixture.h"

namespace {

using engine::Vec3;

constexpr Vec3 kGoal{20, 0, 0};

// One allied bull, "Ally", with the target "Goal" 20 units ahead of it.
class BullAllyTest : public CrowdTest {
protected:
    BullAllyTest() {
        load(placed("Waypoint", "Goal", kGoal) + "," + placed("Waypoint", "Elsewhere", {-20, 0, 0}) + "," +
             placed("AllyBull", "Ally", {0, 0, 0}, R"({"type": "BullAlly", "Target": "@Goal"})"));
        hw.step();
    }
    BullAlly& ally() { return get<BullAlly>("Ally"); }
};

TEST_F(BullAllyTest, IdlesUntilPlayThenRunsForItsTarget) {
    EXPECT_EQ(ally().animator->currentState(), "Idle");
    EXPECT_TRUE(ally().agent->isStopped());
    startPlay();
    hw.step();
    EXPECT_EQ(ally().animator->currentState(), "Run");
    EXPECT_FALSE(ally().agent->isStopped());
    EXPECT_EQ(ally().agent->destination(), kGoal);
    controller().BtnPause(true);
    hw.step();
    EXPECT_EQ(ally().animator->currentState(), "Idle");
    EXPECT_TRUE(ally().agent->isStopped());
}

TEST_F(BullAllyTest, OnlyItsTargetCompletesIt) {
    startPlay();
    hw.step();
    ally().OnTriggerEnter(colliderOf("Elsewhere"));
    EXPECT_FALSE(ally().isCompleted);
    ally().OnTriggerEnter(colliderOf("Goal"));
    EXPECT_TRUE(ally().isCompleted);
}

TEST_F(BullAllyTest, OnceThereItStaysIdleThroughPauseAndResume) {
    startPlay();
    hw.step();
    ally().OnTriggerEnter(colliderOf("Goal"));
    for (bool paused : {true, false}) {
        controller().BtnPause(paused);
        hw.step(3);
        EXPECT_EQ(ally().animator->currentState(), "Idle");
        EXPECT_FALSE(ally().agent->isStopped()) << "the agent is left as it was";
        EXPECT_EQ(ally().agent->destination(), kGoal);
    }
}

TEST_F(BullAllyTest, RunsThereThroughTheWorld) {
    startPlay();
    for (int frame = 0; frame < 60 * 15 && !ally().isCompleted; ++frame)
        hw.step();
    EXPECT_TRUE(ally().isCompleted) << "the ally's body meets the goal's trigger";
    EXPECT_LT(glm::distance(object("Ally").transform().position(), kGoal), 3.0f) << "its front at the goal";
}

}
