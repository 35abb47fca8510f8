/*
 * Checks how the player's controller tracks the main camera in the static mainCam, across scene
 * changes too, and makes its object the main player. The load helper builds a scene with a camera
 * and a player, and also writes the scene "Next" with a camera of its own to change to. Both
 * pointers are static and outlive a single test.
 */
#include "platform/framework/AttackController.h"
#include "platform/framework/FollowCamera.h"
#include "platform/framework/GlobalConditions.h"
#include "tests/framework/FrameworkScene.h"

namespace {

class AttackControllerTest : public FrameworkScene {
protected:
    // The flag becomes the controller's keepAcrossScenes value.
    void load(bool keep) {
        content.write("scenes/Next.json", R"({"objects": [
            {"name": "NextCamera", "tag": "MainCamera", "components": [{"type": "FollowCamera"}]}]})");
        scene(std::string(R"([{"name": "Camera", "tag": "MainCamera"},
            {"name": "Hero", "tag": "Player", "components": [{"type": "AttackController", "keepAcrossScenes": )") +
              (keep ? "true" : "false") + "}]}]");
    }
};

}

TEST_F(AttackControllerTest, ThePlayersCameraIsKnownWhileThePlayerExists) {
    load(false);
    EXPECT_EQ(engine::AttackController::mainCam, &object("Camera"));
    hw.world().Destroy(object("Hero"));
    hw.step();
    EXPECT_FALSE(engine::AttackController::mainCam);
}

TEST_F(AttackControllerTest, AKeptPlayerAndItsCameraSurviveTheSceneChange) {
    load(true);
    engine::Ref<engine::GameObject> hero = &object("Hero"), camera = &object("Camera");
    hw.world().LoadScene("Next");
    hw.step();
    EXPECT_TRUE(hero);
    EXPECT_TRUE(camera);
    EXPECT_EQ(engine::AttackController::mainCam, camera.get());
}

TEST_F(AttackControllerTest, APlayerWhoseCameraWentAdoptsTheScenesCamera) {
    load(false);
    engine::Ref<engine::GameObject> hero = &object("Hero");
    // Only the player is kept here, not its camera, so the controller has to find a new one in the
    // next scene.
    hw.world().DontDestroyOnLoad(*hero);
    hw.world().LoadScene("Next");
    hw.step(2);
    ASSERT_TRUE(hero);
    EXPECT_EQ(engine::AttackController::mainCam, &object("NextCamera"));
    EXPECT_EQ(get<engine::FollowCamera>("NextCamera").target, hero.get()) << "and the camera follows it";
}

TEST_F(AttackControllerTest, ThePlayerIsTheMainPlayerOnceItsControllerIsCreated) {
    // Cleared first so that a leftover value cannot pass the check, and again at the end so that
    // no pointer to this test's player remains.
    engine::GlobalConditions::mainPlayer = nullptr;
    load(false);
    EXPECT_EQ(engine::GlobalConditions::mainPlayer, &object("Hero"));
    engine::GlobalConditions::mainPlayer = nullptr;
}
