/*
 * Tests the templates from the source tree's content folder instead of ones made up for the tests.
 * The fixture's constructor copies them into the test's own content, and small scenes written here
 * then place them. The first three tests run the loader's check and compare the problems it
 * reports. The last two play a scene, start an attack with a direct call and examine the shot that
 * the bull releases.
 */
#include "bull/PlayerAnimatorC.h"
#include "platform/framework/CharacterStatus.h"
#include "platform/framework/ProjectileStatus.h"
#include "platform/physics/Collider.h"
#include "tests/bull/SceneFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The game's own templates and assets, in scenes written here.
class BullContentTest : public SceneTest {
protected:
    // Each file keeps its own name, so "template:" references between the files still resolve. The
    // loop does not descend into subfolders.
    BullContentTest() {
        const auto templates = std::filesystem::path(CORVALENTA_SOURCE_DIR) / "content" / "templates";
        for (const auto& entry : std::filesystem::directory_iterator(templates)) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            content.write("templates/" + entry.path().filename().string(), text.str());
        }
    }
    // Takes a complete JSON array, brackets included, and returns one string for each problem; an
    // empty result means the scene passed.
    std::vector<std::string> problems(const std::string& objects) {
        return hw.world().loader().check(
            content.write("scenes/Check.json", R"({"objects": )" + objects + "}"));
    }
    // The text goes straight after the component's type, so it must be empty or begin with a
    // comma, as kButtons does.
    static std::string bull(const std::string& overrides) {
        return R"({"template": "Bull", "position": [0, 0, 0], "components": [{"type": "PlayerAnimatorC")" +
               overrides + "}]}";
    }
    static constexpr const char* kButtons =
        R"(, "walkHighlight": "@Controls/Walk", "LookHighlight": "@Controls/Look")";
    // Has no outer brackets, so a test can join more objects to it with a comma. The ground's top
    // is at -0.5 + 0.5 = 0, the height at which bull() places the bull.
    static constexpr const char* kField = R"({"name": "Ground", "tag": "Terrain", "position": [0, -0.5, 0],
        "components": [{"type": "BoxCollider", "size": [200, 1, 200]}]},
      {"name": "Controls", "components": [{"type": "Canvas"}], "children": [
        {"name": "Walk", "components": [{"type": "Button"}]}, {"name": "Look", "components": [{"type": "Button"}]}]})";
};

}

TEST_F(BullContentTest, TheBullAndItsShotTemplatesPassEverySceneCheck) {
    for (const char* name : {"Bull", "ShotHeadAttack", "ShotJumpAttack", "ShotRunAttack"}) {
        // Comparing with an empty list, instead of asking for empty(), makes a failure print the
        // problems themselves.
        EXPECT_EQ(hw.world().loader().check(hw.world().loader().templatePath(name)),
                  std::vector<std::string>{})
            << name;
        engine::GameObject& shot = hw.world().loader().templateNamed(name);
        // The bull is listed for the scene check alone; the tag and trigger rules below are for
        // shots.
        if (shot.name == "Bull") continue;
        EXPECT_EQ(shot.tag, "Action") << name;
        ASSERT_NE(shot.GetComponent<engine::Collider>(), nullptr) << name;
        EXPECT_TRUE(shot.GetComponent<engine::Collider>()->isTrigger) << name;
    }
}

TEST_F(BullContentTest, TheSceneThatPlacesTheBullMustNameItsModeButtons) {
    const auto found = problems("[" + std::string(kField) + "," + bull("") + "]");
    // An ASSERT, because the lines below index the list and need both entries to exist.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0].find("PlayerAnimatorC.walkHighlight"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find("PlayerAnimatorC.LookHighlight"), std::string::npos) << found[1];
    EXPECT_TRUE(problems("[" + std::string(kField) + "," + bull(kButtons) + "]").empty());
}

TEST_F(BullContentTest, ABullMissingItsPartsIsAFaultOfTheScene) {
    // Button "B" serves as both highlights, so those two fields are in order and add nothing to
    // the list of problems.
    const auto found =
        problems(R"([{"name": "Controls", "children": [{"name": "B", "components": [{"type": "Button"}]}]},
        {"name": "Bull", "components": [{"type": "PlayerAnimatorC", "walkHighlight": "@Controls/B",
         "LookHighlight": "@Controls/B", "melee": ["template:ShotHeadAttack", "template:BullModel"]}]}])");
    // The closing quote keeps similar fields apart: the pattern for "melee" does not match a
    // message about "melee[1]".
    for (const char* field : {".anim\"", ".JumpAnim\"", ".jumpattackanim\"", ".runAttackanim\"",
                              ".AttackPoint\"", ".melee\"", ".melee[1]\"", ".gameObject\""}) {
        const bool named = std::any_of(found.begin(), found.end(), [&](const std::string& p) {
            return p.find("object \"Bull\"") != std::string::npos && p.find(field) != std::string::npos;
        });
        EXPECT_TRUE(named) << field;
    }
    // The loop looks for eight fields, so an equal count shows that no further problem was
    // reported.
    EXPECT_EQ(found.size(), 8u);
}

TEST_F(BullContentTest, TheStandingHeadAttackHarmsAnEnemyInFrontOfTheBull) {
    // The bull faces +Z, which puts the Matador 3 units in front and the Bystander 4 units behind.
    // Both are kinematic, so neither falls nor gets pushed out of place.
    scene("[" + std::string(kField) + "," + bull(kButtons) + R"(,
        {"name": "Matador", "tag": "Enemy", "position": [0, 1, 3], "components": [
          {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [0.6, 2, 0.6]},
          {"type": "CharacterStatus", "destroyOnDeath": false}]},
        {"name": "Bystander", "tag": "Enemy", "position": [0, 1, -4], "components": [
          {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [0.6, 2, 0.6]},
          {"type": "CharacterStatus", "destroyOnDeath": false}]}])");
    hw.stepSeconds(0.2);
    auto& animator = get<PlayerAnimatorC>("Bull");
    animator.Attack1Func();
    EXPECT_EQ(animator.anim->currentState(), "Attack");
    // The shot is looked for twice: 0.65 s after the call it must be out, and at 0.65 + 0.5 = 1.15
    // s it must be gone. A change to the attack's timing has to keep to both.
    hw.stepSeconds(0.65);
    const std::vector<engine::GameObject*> shots = copies("ShotHeadAttack");
    ASSERT_EQ(shots.size(), 1u);
    const auto& status = *shots.front()->GetComponent<engine::ProjectileStatus>();
    EXPECT_EQ(status.shooter.get(), object("Bull"));
    EXPECT_EQ(status.totalDamage, animator.str);
    hw.stepSeconds(0.5);
    EXPECT_TRUE(copies("ShotHeadAttack").empty()) << "a short-lived volume";
    // Exactly one hit's worth, so a volume that harmed the same enemy twice would fail here.
    EXPECT_EQ(get<engine::CharacterStatus>("Matador").health, 100 - animator.str);
    EXPECT_EQ(get<engine::CharacterStatus>("Bystander").health, 100) << "behind the bull";
}

TEST_F(BullContentTest, TheRunAttacksShotRidesAheadOfTheChargingBull) {
    scene("[" + std::string(kField) + "," + bull(kButtons) + "]");
    hw.stepSeconds(0.2);
    auto& animator = get<PlayerAnimatorC>("Bull");
    // The stick stays forward from here on, so the bull is already moving when the attack is asked
    // for and keeps moving while the shot is out.
    hw.input().setAxis("Vertical", 1);
    hw.step();
    animator.AttackWhileRunningFunc();
    hw.stepSeconds(0.45);
    // The path is the proof of attachment, since it finds the clone only as a child of the bull.
    engine::GameObject* shot = hw.world().findByPath("Bull/ShotRunAttack (Clone)");
    ASSERT_NE(shot, nullptr) << "attached to the bull";
    const engine::Transform& b = object("Bull")->transform();
    // Measured in the bull's own frame, where z points forward, so the distance it has run does
    // not matter.
    const engine::Vec3 ahead =
        b.InverseTransformPoint(shot->GetComponent<engine::Collider>()->bounds().center);
    EXPECT_GT(ahead.z, 0.5f) << "the volume reaches out in front";
}
