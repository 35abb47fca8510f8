/*
 * Runs two checks of the whole MainScene in a headless world, reading results from the live
 * objects. The first feeds a recorded input script frame by frame for eight unscaled seconds and
 * matches the calf's hits with runners that fall soon after. The second calls the success function
 * by name and reads the reward back from the status and from the overlay's bars. Both clear shared
 * state before and after, because statics such as GlobalConditionC::mainPlayer outlive a world.
 */
#include "app/InputScript.h"
#include "behaviours/GlobalConditionC.h"
#include "crowd/MentalRunner.h"
#include "platform/framework/AttackController.h"
#include "platform/framework/CharacterStatus.h"
#include "platform/framework/CompanionAI.h"
#include "platform/ui/OverlayGui.h"
#include "tests/behaviours/BehaviourFixture.h"

#include <map>

// The second bull-fight level as a player meets it: the bull charges about the ring attacking (the
// recorded input of pet_level_script.json), its calf at its heels.
TEST(PetLevelTest, TheCalfFollowsTheBullAndKnocksDownWhoTheBullGoesFor) {
    BehaviourTest::clearSharedState();
    test::HeadlessWorld hw;
    InputScript script = InputScript::read(std::filesystem::path(CORVALENTA_SOURCE_DIR) /
                                           "tests/behaviours/pet_level_script.json");
    hw.load("MainScene");
    engine::World& world = hw.world();

    std::map<const engine::GameObject*, double> attackedAt; // runners the calf went for while they stood
    int knockedDownByTheCalf = 0;
    float farthest = 0.0f;
    engine::Ref<engine::GameObject> previous;
    while (world.time().unscaledTime < 8.0) {
        script.feed(world);
        hw.step();
        engine::GameObject* bull = world.FindWithTag("Player");
        ASSERT_NE(bull, nullptr);
        auto* controller = bull->GetComponent<engine::AttackController>();
        // There is no pet in the first frames, so they are skipped; if none ever comes, the check
        // after the loop fails instead of a null being followed here.
        if (!controller->pet) continue;
        const auto& calf = *controller->pet->GetComponent<engine::CompanionAI>();
        EXPECT_EQ(calf.master, bull);
        // Distances in the first two seconds are left out, so the limit of 12 holds for the
        // following and not for the start.
        if (world.time().unscaledTime > 2.0)
            farthest = std::max(farthest, glm::distance(controller->pet->transform().position(),
                                                        bull->transform().position()));
        // A hit is noted when lastHit changes to another object, so a target that stays in lastHit
        // keeps its first time and its window is not stretched.
        if (calf.lastHit && calf.lastHit != previous) attackedAt[calf.lastHit.get()] = world.time().time;
        previous = calf.lastHit;
        for (auto it = attackedAt.begin(); it != attackedAt.end();) {
            auto* runner = it->first->GetComponent<MentalRunner>();
            const bool down = runner && runner->isDead;
            if (down) ++knockedDownByTheCalf;
            // A runner hit at 3.0 must be down by 4.0 to count; one still standing later is
            // dropped. An object without a MentalRunner simply expires. Using the iterator erase
            // returns keeps the walk valid.
            if (down || world.time().time - it->second > 1.0)
                it = attackedAt.erase(it);
            else
                ++it;
        }
    }
    engine::GameObject* bull = world.FindWithTag("Player");
    EXPECT_TRUE(bull->GetComponent<engine::AttackController>()->pet)
        << "the summoning gave the bull its calf";
    EXPECT_LT(farthest, 12.0f) << "the calf kept up with the bull";
    EXPECT_GE(knockedDownByTheCalf, 1) << "someone the calf butted went down";
    EXPECT_LT(bull->GetComponent<engine::CharacterStatus>()->health, 500) << "the pepper barrels sting";
    EXPECT_EQ(GlobalConditionC::mainPlayer, bull);
    EXPECT_EQ(world.system<engine::OverlayGui>()->items().size(), 7u) << "the status bars are drawn";
    BehaviourTest::clearSharedState();
}

TEST(PlaySceneTest, AWonLevelsSuccessPanelGivesTheBullExperienceAndTheBarsShowIt) {
    BehaviourTest::clearSharedState();
    test::HeadlessWorld hw;
    hw.load("MainScene");
    hw.stepSeconds(1.0);
    engine::World& world = hw.world();
    auto& status = *world.FindWithTag("Player")->GetComponent<engine::CharacterStatus>();
    EXPECT_EQ(status.spawnPointName, "PlayerSpawn");
    EXPECT_EQ(world.prefs().GetFloat("PlayerZ", 0.0f), -21.0f) << "placed at the mode's start marker";
    EXPECT_EQ(status.exp, 0);
    world.findByPath("Controller")->findComponent("GameController")->callMethod("Func_Success", true);
    hw.stepSeconds(3.0);
    EXPECT_TRUE(world.findByPath("Hud/SuccessPanel")->activeInHierarchy());
    EXPECT_EQ(status.exp, 60);
    const auto& items = world.system<engine::OverlayGui>()->items();
    ASSERT_EQ(items.size(), 7u);
    // The bar is 1.6 units wide per point, so 60 points give 96. The index relies on the overlay's
    // drawing order.
    EXPECT_FLOAT_EQ(items[3].rect.width, 1.6f * 60.0f) << "the experience bar";
    EXPECT_EQ(items[4].text, "1");
    BehaviourTest::clearSharedState();
}
