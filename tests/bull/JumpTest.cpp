/*
 * Follows the bull's jump from the button press to the landing. Gravity is off while the jump clip
 * lasts and returns after it, but the jump itself ends only on touching "Terrain". The tests press
 * buttons, step the clock and watch isJumping, useGravity and the height.
 */
#include "tests/bull/BullFixture.h"

namespace {

class JumpTest : public BullTest {
protected:
    // Steps until the jump ends, for at most `seconds`.
    bool landsWithin(double seconds) {
        const double start = now();
        while (bull().isJumping && now() < start + seconds)
            hw.step();
        return !bull().isJumping;
    }
};

}

TEST_F(JumpTest, AJumpRisesWithoutGravityForTheClipThenComesDownOntoTerrain) {
    const engine::Vec3 start = place().position();
    press("Jump");
    EXPECT_TRUE(bull().isJumping);
    EXPECT_EQ(state(), "loop Jumping");
    EXPECT_FALSE(rigidbody().useGravity);

    const double pressed = now();
    stepUntil(pressed, kJumpClip - 0.05);
    EXPECT_FALSE(rigidbody().useGravity);
    // Uses the time actually stepped, as frames need not end exactly at 0.45 s; there the rise
    // would be 4 * 0.45 = 1.8.
    const double risen = now() - pressed;
    EXPECT_NEAR(place().position().y - start.y, 4.0 * risen, 0.1) << "rises at JumpHeight";
    EXPECT_NEAR(place().position().z - start.z, 1.5 * risen, 0.1) << "and drifts forward";

    stepUntil(pressed, kJumpClip + 0.05);
    EXPECT_TRUE(rigidbody().useGravity);
    EXPECT_TRUE(bull().isJumping) << "gravity back does not end the jump";
    ASSERT_TRUE(landsWithin(5.0));
    EXPECT_NEAR(place().position().y, start.y, 0.2);
}

TEST_F(JumpTest, PressingJumpMidJumpDoesNothing) {
    press("Jump");
    const double pressed = now();
    stepUntil(pressed, 0.3);
    press("Jump");
    // At 0.55 s the first clip is over, while one begun at 0.3 s would last until 0.8 s.
    stepUntil(pressed, kJumpClip + 0.05);
    EXPECT_TRUE(rigidbody().useGravity) << "a second routine would still hold gravity off";
}

TEST_F(JumpTest, LandingOnAColliderThatIsNotTerrainDoesNotEndTheJump) {
    // The platform's top is at 2, so the bull's centre rests at 2.5; z = -5 leaves room to drift
    // forward.
    place().setPosition({100, 2.5f, -5});
    hw.stepSeconds(0.5);
    press("Jump");
    EXPECT_FALSE(landsWithin(3.0));
    EXPECT_LT(place().position().y, 4.0f) << "it came back down onto the platform";
    press("Jump");
    EXPECT_TRUE(rigidbody().useGravity) << "the jump has not ended, so no new one starts";
}

TEST_F(JumpTest, TheJumpMayBeginAgainOnceTheBullIsBackOnTerrain) {
    press("Jump");
    ASSERT_TRUE(landsWithin(5.0));
    press("Jump");
    EXPECT_TRUE(bull().isJumping);
    EXPECT_FALSE(rigidbody().useGravity);
}
