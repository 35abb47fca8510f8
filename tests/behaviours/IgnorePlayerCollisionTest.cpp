/*
 * Checks that a plank carrying the exemption holds the main player at first and then lets it fall
 * through, by comparing the player's height at chosen times.
 */
#include "behaviours/GlobalConditionC.h"
#include "tests/behaviours/BehaviourFixture.h"

namespace {

// The player box rests on a thin plank over a floor far below; `controller` gives it the attack
// controller that publishes it as the main player.
std::string plankScene(bool controller, bool exempt = true) {
    // The plank's top is at 0.1 and the player box is 1 high, so its centre rests at 0.6.
    return std::string(R"([
        {"name": "Floor", "position": [0, -6, 0], "components": [{"type": "PlaneCollider", "size": [40, 40]}]},
        {"name": "Plank", "components": [{"type": "BoxCollider", "size": [4, 0.2, 4]})") +
           (exempt ? R"(, {"type": "IgnorePlayerCollisionC"})" : "") + R"(]},
        {"name": "Hero", "tag": "Player", "position": [0, 0.6, 0], "components": [
            {"type": "Rigidbody", "freezeRotation": true}, {"type": "BoxCollider", "size": [1, 1, 1]})" +
           (controller ? R"(, {"type": "AttackController"})" : "") + "]}]";
}

}

TEST_F(BehaviourTest, AfterAFifthOfASecondThePlayerPassesThroughTheObject) {
    scene(plankScene(true));
    hw.step();
    const double started = now();
    EXPECT_EQ(GlobalConditionC::mainPlayer, object("Hero"));
    // Stops short of the 0.2 seconds after which the exemption takes effect, so the player must
    // still be at its resting height.
    stepTo(started + 0.18);
    EXPECT_NEAR(object("Hero")->transform().position().y, 0.6f, 0.02f) << "still standing on the plank";
    stepTo(started + 0.9);
    EXPECT_LT(object("Hero")->transform().position().y, -0.5f) << "fell through it";
}

TEST_F(BehaviourTest, WithoutAMainPlayerOrTheExemptionThePlankHolds) {
    for (const std::string& objects : {plankScene(false), plankScene(true, false)}) {
        // The pointer is static and outlives a scene, so it is cleared before each load. Without a
        // controller nobody publishes a player to exempt; in the second scene there is a player
        // but no exemption.
        GlobalConditionC::mainPlayer = nullptr;
        scene(objects);
        hw.step();
        const double started = now();
        stepTo(started + 0.9);
        EXPECT_NEAR(object("Hero")->transform().position().y, 0.6f, 0.02f);
    }
}

TEST_F(BehaviourTest, TheExemptionNeedsAColliderOnItsObject) {
    // The lack of a collider is reported when the scene loads, so no frame is needed.
    test::expectOneProblemNaming(
        problemsOf(R"([{"name": "Ghost", "components": [{"type": "IgnorePlayerCollisionC"}]}])"),
        "Broken.json", {"Ghost", "IgnorePlayerCollisionC", "collider"});
}
