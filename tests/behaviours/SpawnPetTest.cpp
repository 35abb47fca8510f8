/*
 * Tests the summoning shot that gives its shooter a pet, from the arithmetic of the pet's
 * statistics to the swap of old pet for new. The fixture writes templates for the pet and the
 * shot, loads a shooter who already owns a pet, and fires by instantiating the shot and calling
 * Setup on it. The next frame does the rest: the shot and the old pet go, and the new pet is
 * placed, levelled and linked to its master. Setup has to come before that frame, as it names the
 * shooter.
 */
#include "behaviours/SpawnPetC.h"
#include "platform/framework/AttackController.h"
#include "platform/framework/CharacterStatus.h"
#include "platform/framework/CompanionAI.h"
#include "platform/framework/ProjectileStatus.h"
#include "tests/behaviours/BehaviourFixture.h"

#include <climits>

namespace {

struct StatCase {
    // low and high are the statistic at level 1 and at the top level; min and max are the two
    // weighted halves expected, and value is their sum.
    const char* what;
    int level, maxLevel, low, high;
    int min, max, value;
};

class SpawnPetTest : public BehaviourTest {
protected:
    SpawnPetTest() {
        writeTemplate("Calf", R"([{"name": "Calf", "components": [
            {"type": "CharacterStatus", "atk": 1, "health": 10, "maxHealth": 10},
            {"type": "NavMeshAgent"}, {"type": "CompanionAI"}]}])");
        writeTemplate("Summon", R"([{"name": "Summon", "position": [4, 1, 2], "components": [
            {"type": "ProjectileStatus"},
            {"type": "SpawnPetC", "petTemplate": "template:Calf", "autoSetLvStatus": true,
             "minStatus": {"atk": 5, "def": 1, "matk": 2, "mdef": 3, "maxHP": 100, "maxMP": 10},
             "maxStatus": {"atk": 500, "def": 100, "matk": 200, "mdef": 300, "maxHP": 10000, "maxMP": 1000}}]}])");
    }
    // A shooter at level `level` facing +x, with an old pet.
    void load(int level) {
        // The hero faces +x so that the pet's rotation can be told from the shot's, which has
        // none.
        scene(R"([{"name": "Hero", "tag": "Player", "rotation": [0, 90, 0], "components": [
                     {"type": "CharacterStatus", "level": )" +
              std::to_string(level) + R"(}, {"type": "AttackController", "pet": "@OldPet"}]},
                  {"name": "OldPet", "components": [{"type": "CharacterStatus"}]}])");
        hw.step();
    }
    // Fires the summoning shot as an attack would.
    engine::GameObject& summon() {
        engine::GameObject& shot = hw.world().Instantiate(hw.world().loader().templateNamed("Summon"),
                                                          {4, 1, 2}, engine::Quat(1, 0, 0, 0));
        shot.GetComponent<engine::ProjectileStatus>()->Setup(10, 10, "Player", *object("Hero"));
        return shot;
    }
};

}

TEST_F(SpawnPetTest, EachHalfOfAStatisticIsTruncatedOnItsOwn) {
    // At level 10 of 100, min is 90 x 5 / 99 = 4.5, cut to 4, and max is 9 x 500 / 99 = 45.5, cut
    // to 45, giving 49. Adding before cutting would give 50. At level 150 the first half is -50 x
    // 5 / 99 = -2.5, cut toward zero to -2, and 752 - 2 makes 750.
    const StatCase cases[] = {
        {"the worked example", 10, 100, 5, 500, 4, 45, 49},
        {"level 1 is the minimum", 1, 100, 5, 500, 5, 0, 5},
        {"the top level is the maximum", 100, 100, 5, 500, 0, 500, 500},
        {"halfway", 50, 100, 5, 500, 2, 247, 249},
        {"beyond the top level, unclamped", 150, 100, 5, 500, -2, 752, 750},
        {"two levels", 2, 2, 7, 9, 0, 9, 9},
        {"products past 32 bits", 100, 100, 2000000000, 2000000000, 0, 2000000000, 2000000000},
        {"far beyond the top level saturates", 200, 100, 0, INT_MAX, 0, INT_MAX, INT_MAX},
    };
    for (const StatCase& c : cases) {
        // The component is used without a world, since the calculation needs just the two levels.
        // It leaves its halves in min and max, which are checked after the call.
        SpawnPetC pet;
        pet.currentLv = c.level;
        pet.maxLevel = c.maxLevel;
        EXPECT_EQ(pet.statAtLevel(c.low, c.high), c.value) << c.what;
        EXPECT_EQ(pet.min, c.min) << c.what;
        EXPECT_EQ(pet.max, c.max) << c.what;
    }
}

TEST_F(SpawnPetTest, ASummonReplacesTheOldPetWithOneLevelledToTheShooter) {
    load(10);
    // Both are held in Refs because this frame destroys them, and the Refs can still be asked
    // afterwards.
    engine::Ref<engine::GameObject> oldPet = object("OldPet");
    engine::Ref<engine::GameObject> shot = &summon();
    hw.step();
    EXPECT_FALSE(shot) << "the projectile goes at once";
    EXPECT_FALSE(oldPet) << "the old pet died its death";
    auto& controller = get<engine::AttackController>("Hero");
    ASSERT_TRUE(controller.pet);
    engine::GameObject& pet = *controller.pet;
    EXPECT_EQ(pet.name, "Calf (Clone)");
    // The shot is at height 1 and the pet at 1.3, so it appears 0.3 above the shot.
    EXPECT_NEAR(glm::distance(pet.transform().position(), engine::Vec3(4, 1.3f, 2)), 0.0f, 1e-5f);
    EXPECT_NEAR(pet.transform().eulerAngles().y, 90.0f, 1e-3f) << "the shooter's rotation";
    EXPECT_EQ(pet.GetComponent<engine::CompanionAI>()->master, object("Hero"));
    const auto& s = *pet.GetComponent<engine::CharacterStatus>();
    // (100 - 10) x min / 99 + max x 9 / 99, for each statistic.
    EXPECT_EQ(s.atk, 4 + 45);
    // The halves can vanish when small: 90 x 1 / 99 is 0.9 and is cut to 0, so def is 9 and not
    // 10.
    EXPECT_EQ(s.def, 0 + 9);
    EXPECT_EQ(s.matk, 1 + 18);
    EXPECT_EQ(s.mdef, 2 + 27);
    EXPECT_FLOAT_EQ(s.maxHealth, 90.0f + 909.0f);
    // Health and mana are filled to their new maxima, 999 and 99, instead of keeping the
    // template's 10 health.
    EXPECT_EQ(s.health, 999);
    EXPECT_EQ(s.maxMana, 9 + 90);
    EXPECT_EQ(s.mana, 99);
}

TEST_F(SpawnPetTest, WithoutLevellingThePetKeepsItsOwnStatistics) {
    load(10);
    engine::GameObject& shot = summon();
    // The switch is turned off before the first frame, when the pet is created; later it would be
    // too late.
    shot.GetComponent<SpawnPetC>()->autoSetLvStatus = false;
    hw.step();
    const auto& s = *get<engine::AttackController>("Hero").pet->GetComponent<engine::CharacterStatus>();
    EXPECT_EQ(s.atk, 1);
    EXPECT_EQ(s.health, 10);
}

TEST_F(SpawnPetTest, SummoningTwiceLeavesOnePet) {
    load(1);
    summon();
    hw.step();
    // The Ref copies the link to the first calf, so it still refers to that one after the
    // controller's pet has been replaced.
    engine::Ref<engine::GameObject> first = get<engine::AttackController>("Hero").pet;
    summon();
    hw.step();
    EXPECT_FALSE(first);
    ASSERT_TRUE(get<engine::AttackController>("Hero").pet);
    int calves = 0;
    // Each comparison adds 0 or 1. Counting the objects in the world catches a calf left behind
    // that the controller no longer points to.
    for (engine::GameObject* o : hw.world().roots())
        calves += o->name == "Calf (Clone)";
    EXPECT_EQ(calves, 1);
}

TEST_F(SpawnPetTest, AMaximumLevelBelowTwoIsAFaultOfTheScene) {
    // The weights are divided by maxLevel - 1, so 1 would divide by zero and smaller values would
    // give a negative divisor. ProjectileStatus is included so that the level is the single
    // problem reported.
    for (int maxLevel : {1, 0, -5}) {
        const auto problems = problemsOf(R"([{"name": "Summon", "components": [{"type": "ProjectileStatus"},
            {"type": "SpawnPetC", "petTemplate": "template:Calf", "maxLevel": )" +
                                         std::to_string(maxLevel) + "}]}]");
        test::expectOneProblemNaming(problems, "Broken.json", {"Summon", "SpawnPetC.maxLevel", "at least 2"});
    }
    // Here maxLevel keeps its default, which leaves the absent ProjectileStatus as the one
    // problem.
    const auto without = problemsOf(R"([{"name": "Summon", "components": [{"type": "SpawnPetC",
        "petTemplate": "template:Calf"}]}])");
    test::expectOneProblemNaming(without, "Broken.json", {"Summon", "ProjectileStatus"});
}
