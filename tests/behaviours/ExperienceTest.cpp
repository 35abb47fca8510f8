/*
 * Loads small scenes in which reward objects hand experience to the tagged player, then reads the
 * player's status to see the levels gained and the remainder.
 */
#include "behaviours/GainEXPC.h"
#include "platform/framework/CharacterStatus.h"
#include "tests/behaviours/BehaviourFixture.h"

TEST_F(BehaviourTest, GainEXPCGivesThePlayerItsExperienceOnceAndStays) {
    scene(R"([{"name": "Hero", "tag": "Player", "components": [{"type": "CharacterStatus", "exp": 90}]},
              {"name": "Reward", "components": [{"type": "GainEXPC"}]},
              {"name": "Big", "components": [{"type": "GainEXPC", "expGain": 150}]}])");
    // Running three frames would expose a repeated gain. The order of the rewards does not matter:
    // 110 leaves 10 at level 2, and 160 then leaves 10 at level 3.
    hw.step(3);
    auto& status = get<engine::CharacterStatus>("Hero");
    // 90 + 20 + 150 = 260: 100 for level 2, 150 for level 3, 10 over.
    EXPECT_EQ(status.level, 3);
    EXPECT_EQ(status.exp, 10);
    EXPECT_EQ(status.maxExp, 200);
    EXPECT_NE(object("Reward"), nullptr);
    EXPECT_EQ(get<GainEXPC>("Reward").player, object("Hero"));
}

TEST_F(BehaviourTest, GainEXPCWithoutAPlayerDoesNothing) {
    scene(R"([{"name": "Reward", "components": [{"type": "GainEXPC"}]},
              {"name": "Ghost", "tag": "Player", "active": false, "components": [{"type": "CharacterStatus"}]}])");
    hw.step(2);
    EXPECT_FALSE(get<GainEXPC>("Reward").player);
    EXPECT_EQ(get<engine::CharacterStatus>("Ghost").exp, 0) << "an inactive player is not found";
}
