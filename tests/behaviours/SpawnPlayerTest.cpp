/*
 * Loads small scenes holding a spawner and checks what its first frame does to the player: creates
 * one from a template, moves a surviving one to its named spawn point, or leaves it in place.
 * load() builds the scene, a test then adjusts components or static flags, and hw.step() lets the
 * spawner act, so adjustments must come before that step. Results are read back from transforms,
 * the cameras and the PlayerX, PlayerY and PlayerZ preferences.
 */
#include "behaviours/SpawnPlayerC.h"
#include "platform/framework/AttackController.h"
#include "platform/framework/CharacterStatus.h"
#include "platform/framework/FollowCamera.h"
#include "tests/behaviours/BehaviourFixture.h"

namespace {

class SpawnPlayerTest : public BehaviourTest {
protected:
    SpawnPlayerTest() {
        writeTemplate("Hero", R"([{"name": "Hero", "tag": "Player", "components": [
            {"type": "CharacterStatus"}, {"type": "AttackController"}]}])");
    }
    // The -1 default exposes a key that was not written: several expected coordinates are 0, so a
    // default of 0 would let a missing value pass.
    float pref(const char* key) { return hw.prefs().GetFloat(key, -1.0f); }
    void expectRecorded(const engine::Vec3& p) {
        EXPECT_FLOAT_EQ(pref("PlayerX"), p.x);
        EXPECT_FLOAT_EQ(pref("PlayerY"), p.y);
        EXPECT_FLOAT_EQ(pref("PlayerZ"), p.z);
    }
    // A scene whose player (when `withPlayer`) sits on a rig root and names "Gate" as its spawn point.
    void load(bool withPlayer) {
        std::string objects = R"([
            {"name": "Camera", "tag": "MainCamera", "components": [{"type": "FollowCamera"}]},
            {"name": "Gate", "position": [30, 1, -4], "rotation": [0, 90, 0]},
            {"name": "Spawner", "position": [5, 0, 6], "rotation": [0, 180, 0], "components": [
                {"type": "SpawnPlayerC", "player": "template:Hero"}]})";
        // With the rig unrotated at (1, 0, 1) and the hero at local (2, 0, 0), the hero starts at
        // world (3, 0, 1), the position the tests for an unmoved player expect.
        if (withPlayer)
            objects += R"(, {"name": "Rig", "position": [1, 0, 1], "children": [
                {"name": "Hero", "tag": "Player", "position": [2, 0, 0], "components": [
                    {"type": "CharacterStatus", "spawnPointName": "Gate"}, {"type": "AttackController"}]}]})";
        scene(objects + "]");
    }
};

}

TEST_F(SpawnPlayerTest, WithoutAPlayerItCreatesOneThatTheCameraFollowsAndHidesThePointer) {
    load(false);
    hw.step();
    engine::GameObject* hero = hw.world().FindWithTag("Player");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->name, "Hero (Clone)");
    EXPECT_NEAR(glm::distance(hero->transform().position(), engine::Vec3(5, 0, 6)), 0.0f, 1e-5f);
    EXPECT_NEAR(hero->transform().eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(get<SpawnPlayerC>("Spawner").mainCam, object("Camera"));
    EXPECT_EQ(get<engine::FollowCamera>("Camera").target, hero);
    expectRecorded({5, 0, 6});
    EXPECT_TRUE(hw.world().cursorLocked);
    EXPECT_EQ(engine::AttackController::mainCam, object("Camera"))
        << "the new player's controller knows its camera";
}

TEST_F(SpawnPlayerTest, ASurvivingPlayerIsMovedByItsRootToItsSpawnPointAndKeepsThePointer) {
    load(true);
    hw.step();
    EXPECT_EQ(hw.world().FindGameObjectsWithTag("Player").size(), 1u) << "nobody created";
    // The rig takes the gate's pose and the hero keeps its 2-unit offset from it, so the recorded
    // position must be the hero's own and not the gate's (30, 1, -4).
    const engine::Vec3 hero = object("Rig/Hero")->transform().position();
    EXPECT_NEAR(glm::distance(object("Rig")->transform().position(), engine::Vec3(30, 1, -4)), 0.0f, 1e-4f);
    EXPECT_NEAR(object("Rig")->transform().eulerAngles().y, 90.0f, 1e-3f);
    expectRecorded(hero);
    EXPECT_FALSE(hw.world().cursorLocked);
}

TEST_F(SpawnPlayerTest, WhileASaveLoadsThePlayerStaysWhereItIsAndTheFlagClears) {
    // The flag is static and outlives the world, so it can be set before the scene exists. The
    // spawner has to clear it, or the next scene start would count as a load too.
    SpawnPlayerC::onLoadGame = true;
    load(true);
    hw.step();
    EXPECT_NEAR(glm::distance(object("Rig/Hero")->transform().position(), engine::Vec3(3, 0, 1)), 0.0f,
                1e-5f);
    expectRecorded({3, 0, 1});
    EXPECT_FALSE(SpawnPlayerC::onLoadGame);
}

TEST_F(SpawnPlayerTest, AMissingSpawnPointLeavesThePlayerWhereItIs) {
    load(true);
    get<engine::CharacterStatus>("Rig/Hero").spawnPointName = "Nowhere";
    hw.step();
    EXPECT_NEAR(glm::distance(object("Rig/Hero")->transform().position(), engine::Vec3(3, 0, 1)), 0.0f,
                1e-5f);
    expectRecorded({3, 0, 1});
}

TEST_F(SpawnPlayerTest, OnlyThePlayersOwnCameraIsKept) {
    load(true);
    // The player's controller woke before the second camera existed: the first one is its own.
    engine::GameObject& extra = hw.world().createObject("SceneCamera");
    extra.tag = "MainCamera";
    // A Ref turns false once its object is destroyed, while the plain reference `extra` would then
    // dangle.
    engine::Ref<engine::GameObject> second = &extra;
    hw.step(2);
    EXPECT_FALSE(second);
    EXPECT_NE(object("Camera"), nullptr);
}

TEST_F(SpawnPlayerTest, WithoutThePlayersCameraNoCameraIsDestroyed) {
    load(true);
    // Cleared after load(), because the controller has already stored its camera by then. Without
    // a known camera to keep, removing the others could leave the scene with none.
    engine::AttackController::mainCam = nullptr;
    hw.step();
    EXPECT_NE(object("Camera"), nullptr);
}
