/*
 * Runs a pet with a CompanionAI beside its master in a small navigable scene and checks when it
 * follows, when it fights and when it stands still. A test loads the scene, lets time pass so the
 * pet can close in, and stages the master's attack by releasing a shot whose Setup names the hero
 * as shooter. That call gives the hero's AttackController its target, which the pet then takes up.
 * Results are read from the pet's distance to its master, its target and lastHit, and the shots
 * that name it as shooter.
 */
#include "platform/core/SceneLoader.h"
#include "platform/framework/AttackController.h"
#include "platform/framework/CharacterStatus.h"
#include "platform/framework/CompanionAI.h"
#include "platform/framework/GlobalConditions.h"
#include "platform/framework/ProjectileStatus.h"
#include "platform/nav/NavMeshAgent.h"
#include "tests/framework/FrameworkScene.h"

namespace {

// A master at the origin, its pet 12 units off, and people standing round (8, 0, 8).
class CompanionTest : public FrameworkScene {
protected:
    // The template is written before a scene loads because the pet's attackShot refers to it by
    // name.
    CompanionTest() {
        writeTemplate(
            "Horns", R"([{"name": "Horns", "tag": "Action", "components": [{"type": "ProjectileStatus"}]}])");
    }
    // The extra people are spliced in right after the pet's entry, so the text has to begin with a
    // comma to keep the JSON list well formed.
    void load(const std::string& people = R"(, {"name": "Runner", "position": [8, 0, 8],
                                               "components": [{"type": "NavMeshAgent"}]})") {
        scene(R"([
            {"name": "Navigation", "components": [{"type": "NavMeshSettings"}]},
            {"name": "Ground", "components": [{"type": "PlaneCollider", "size": [80, 80]}, {"type": "NavWalkable"}]},
            {"name": "Hero", "tag": "Player", "components": [{"type": "AttackController"}]},
            {"name": "Calf", "position": [12, 0, 0], "components": [
                {"type": "NavMeshAgent", "speed": 6, "acceleration": 20},
                {"type": "CharacterStatus", "atk": 7},
                {"type": "CompanionAI", "master": "@Hero", "attackShot": "template:Horns"}]})" +
              people + "]");
    }
    engine::GameObject& calf() { return object("Calf"); }
    engine::CompanionAI& ai() { return *calf().GetComponent<engine::CompanionAI>(); }
    float fromHero() {
        return glm::distance(calf().transform().position(), object("Hero").transform().position());
    }
    // The master attacks with a shot released at `at`.
    void heroAttacks(const engine::Vec3& at) {
        // The copy gets an unrotated pose, and its 20 points of attack differ from the pet's 7, so
        // damage tells whose shot it is.
        engine::GameObject& shot =
            hw.world().Instantiate(hw.world().loader().templateNamed("Horns"), at, engine::Quat(1, 0, 0, 0));
        shot.GetComponent<engine::ProjectileStatus>()->Setup(20, 10, "Player", object("Hero"));
    }
    // Only root objects are searched, so a shot placed under a parent would not be counted.
    std::vector<engine::GameObject*> petShots() {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* o : hw.world().roots())
            if (auto* p = o->GetComponent<engine::ProjectileStatus>(); p && p->shooter == &calf())
                found.push_back(o);
        return found;
    }
    // These people have no CharacterStatus, so a disabled agent is what marks them as down; the
    // object itself stays active and in place.
    void knockDown(const std::string& person) { get<engine::NavMeshAgent>(person).setEnabled(false); }
};

}

TEST_F(CompanionTest, ThePetComesToHeelAndFollowsItsMaster) {
    load();
    // At speed 6 the 12 units to the hero take a little over two seconds, so three are enough to
    // settle.
    stepFor(3.0);
    EXPECT_LE(fromHero(), ai().followDistance + 0.3f);
    EXPECT_GE(fromHero(), 1.0f) << "it keeps its distance";
    // The hero jumps about 22 units from the origin. The pet covers at most 6 of them in the first
    // second, so it must still be out of range then.
    object("Hero").transform().setPosition({-10, 0, -20});
    stepFor(1.0);
    EXPECT_GT(fromHero(), ai().followDistance) << "on its way";
    stepFor(5.0);
    EXPECT_LE(fromHero(), ai().followDistance + 0.3f);
    EXPECT_FALSE(ai().target) << "nobody attacked, nobody to fight";
    EXPECT_TRUE(petShots().empty());
}

TEST_F(CompanionTest, ThePetAttacksWhatItsMasterAttacks) {
    load();
    stepFor(2.0);
    // The shot appears about 1.4 units from Runner, near enough to make Runner the hero's target
    // without a frame in between.
    heroAttacks({7, 0, 7});
    EXPECT_EQ(get<engine::AttackController>("Hero").target, &object("Runner"));
    stepFor(3.0);
    EXPECT_EQ(ai().lastHit, &object("Runner"));
    ASSERT_FALSE(petShots().empty());
    const auto& shot = *petShots()[0]->GetComponent<engine::ProjectileStatus>();
    EXPECT_EQ(shot.sideTag, "Player") << "on its master's side";
    EXPECT_EQ(shot.totalDamage, 7) << "with its own attack";
    EXPECT_LE(glm::distance(calf().transform().position(), object("Runner").transform().position()),
              ai().attackRange + 0.3f);
}

TEST_F(CompanionTest, WhenTheMastersTargetIsDownThePetTakesTheNextOneStandingAndThenReturns) {
    // Other stands about 4.5 units from Runner and so belongs to the same fight, while Far is more
    // than 40 units away from both.
    load(R"(, {"name": "Runner", "position": [8, 0, 8], "components": [{"type": "NavMeshAgent"}]},
              {"name": "Other", "position": [12, 0, 10], "components": [{"type": "NavMeshAgent"}]},
              {"name": "Far", "position": [-30, 0, 30], "components": [{"type": "NavMeshAgent"}]})");
    stepFor(2.0);
    heroAttacks({7, 0, 7});
    knockDown("Runner"); // the master's own hit did it
    stepFor(3.0);
    EXPECT_EQ(ai().lastHit, &object("Other"));
    knockDown("Other");
    stepFor(0.5);
    EXPECT_FALSE(ai().target) << "nobody left standing round the fight: \"Far\" is out of it";
    stepFor(5.0);
    EXPECT_LE(fromHero(), ai().followDistance + 0.3f);
}

TEST_F(CompanionTest, AnAttackOlderThanTheAssistTimeIsNoCallToFight) {
    load();
    ai().assistTime = 0.5f;
    stepFor(2.0);
    // The attack happens while the pet has no master. When the master is restored 0.6 seconds
    // later, the attack is older than the 0.5 second window.
    ai().master = nullptr; // it does not hear the call
    heroAttacks({7, 0, 7});
    stepFor(0.6);
    ai().master = &object("Hero");
    stepFor(2.0);
    EXPECT_FALSE(ai().target);
    EXPECT_LE(fromHero(), ai().followDistance + 0.3f);
    EXPECT_TRUE(petShots().empty());
}

TEST_F(CompanionTest, WithoutAMasterInAFrozenWorldOrWhenDeadThePetStandsStill) {
    load();
    ai().master = nullptr;
    stepFor(2.0);
    EXPECT_NEAR(glm::distance(calf().transform().position(), engine::Vec3(12, 0, 0)), 0.0f, 0.3f);
    ai().master = &object("Hero");
    engine::GlobalConditions::freezeAll = true;
    stepFor(2.0);
    // The freeze flag is static and the base fixture resets only the camera reference, so the test
    // has to clear it itself.
    engine::GlobalConditions::freezeAll = false;
    EXPECT_NEAR(glm::distance(calf().transform().position(), engine::Vec3(12, 0, 0)), 0.0f, 0.3f);
    // Keeping the object after death lets the position still be read below.
    calf().GetComponent<engine::CharacterStatus>()->destroyOnDeath = false;
    calf().GetComponent<engine::CharacterStatus>()->Death();
    stepFor(2.0);
    EXPECT_NEAR(glm::distance(calf().transform().position(), engine::Vec3(12, 0, 0)), 0.0f, 0.3f);
}

TEST_F(CompanionTest, TheMastersTargetIsTheNearestStandingCharacterNotOfItsSide) {
    load(R"(, {"name": "Runner", "position": [8, 0, 8], "components": [{"type": "NavMeshAgent"}]},
              {"name": "Friend", "tag": "Player", "position": [7, 0, 7], "components": [{"type": "NavMeshAgent"}]},
              {"name": "Orc", "position": [6, 0, 6], "components": [{"type": "CharacterStatus"}]})");
    // Friend stands exactly where the shot appears and is passed over for its tag. Orc and Runner
    // are both about 1.41 units from that point, but Orc is nearer to the hero, 8.5 units against
    // 11.3.
    auto& controller = get<engine::AttackController>("Hero");
    controller.pet = &calf();
    EXPECT_FALSE(controller.isOpponent(calf())) << "its own pet";
    EXPECT_FALSE(controller.isOpponent(object("Hero")));
    EXPECT_FALSE(controller.isOpponent(object("Friend"))) << "its own side";
    EXPECT_TRUE(controller.isOpponent(object("Runner")));
    heroAttacks({7, 0, 7});
    EXPECT_EQ(controller.target, &object("Orc"));
    object("Orc").GetComponent<engine::CharacterStatus>()->OnDamage(1000, 0);
    hw.step();
    heroAttacks({7, 0, 7});
    EXPECT_EQ(controller.target, &object("Runner")) << "the dead are nobody's target";
    // The earlier target is cleared, not kept, when an attack finds nobody.
    heroAttacks({30, 0, -30});
    EXPECT_FALSE(controller.target) << "nobody within reach of the attack";
}
