#include "tests/physics/PhysicsFixture.h"

#include "platform/physics/CharacterController.h"

using engine::CollisionFlags;
using engine::Vec3;

namespace {

// A controller standing on flat ground, with a wall whose face is at x = 2.
class CharacterControllerTest : public PhysicsTest {
protected:
    CharacterControllerTest() {
        box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
        box("Wall", Vec3(2.5f, 1, 0), Vec3(1, 2, 20));
        mover = &object("Mover", Vec3(0, 0, 0)).AddComponent<engine::CharacterController>();
    }
    // Walks by `step` per call, with a little gravity so it keeps to the ground.
    CollisionFlags walk(const Vec3& step, int times) {
        CollisionFlags all = CollisionFlags::None;
        for (int i = 0; i < times; ++i)
            all |= mover->Move(step + Vec3(0, -0.05f, 0));
        return all;
    }
    engine::CharacterController* mover;
};

TEST_F(CharacterControllerTest, StandsOnTheGround) {
    EXPECT_EQ(mover->Move(Vec3(0, -1, 0)), CollisionFlags::Below);
    EXPECT_EQ(mover->collisionFlags(), CollisionFlags::Below);
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_NEAR(at(*mover).y, 0.0f, 0.02f);
    EXPECT_EQ(mover->Move(Vec3(0, 1, 0)), CollisionFlags::None) << "up in the air";
    EXPECT_FALSE(mover->isGrounded());
    EXPECT_NEAR(at(*mover).y, 1.0f, 0.02f);
}

TEST_F(CharacterControllerTest, StopsAtAWall) {
    const CollisionFlags flags = walk(Vec3(0.1f, 0, 0), 40);
    EXPECT_TRUE(any(flags & CollisionFlags::Sides));
    // The capsule's side (radius 0.5) meets the wall's face at x = 2.
    EXPECT_NEAR(at(*mover).x, 1.5f, 0.03f);
    EXPECT_LT(at(*mover).x, 1.5f);
    EXPECT_NEAR(at(*mover).y, 0.0f, 0.02f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
    walk(Vec3(0.1f, 0, 0), 30);
    const float z = at(*mover).z;
    walk(Vec3(0.1f, 0, 0.1f), 20);
    EXPECT_NEAR(at(*mover).x, 1.5f, 0.03f);
    EXPECT_NEAR(at(*mover).z - z, 2.0f, 0.05f) << "the part along the wall is kept";
}

TEST_F(CharacterControllerTest, ClimbsLowStepsOnly) {
    box("Step", Vec3(-2, 0.1f, 0), Vec3(1, 0.2f, 20));   // 0.2 high, under the step offset of 0.3
    box("Ledge", Vec3(-5, 0.25f, 0), Vec3(1, 0.5f, 20)); // 0.5 high, its face at x = -4.5
    walk(Vec3(-0.1f, 0, 0), 17);
    EXPECT_NEAR(at(*mover).x, -1.7f, 0.02f);
    EXPECT_NEAR(at(*mover).y, 0.2f, 0.02f) << "up on the step";
    walk(Vec3(-0.1f, 0, 0), 40);
    // Stopped at the ledge (where the capsule's rounded foot meets its top edge), back on the ground.
    EXPECT_GT(at(*mover).x, -4.2f);
    EXPECT_LT(at(*mover).x, -3.9f);
    EXPECT_NEAR(at(*mover).y, 0.0f, 0.02f);
}

TEST_F(CharacterControllerTest, VelocityIsTheDistanceOfTheLastMoveOverTheFrame) {
    world().time().deltaTime = 0.02f;
    mover->Move(Vec3(0.1f, 0, 0));
    EXPECT_NEAR(mover->velocity().x, 5.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, IgnoredCollidersDoNotStopIt) {
    physics().IgnoreCollision(*mover, *world().Find("Wall")->GetComponent<engine::Collider>());
    walk(Vec3(0.1f, 0, 0), 40);
    EXPECT_NEAR(at(*mover).x, 4.0f, 0.01f);
}

TEST_F(CharacterControllerTest, DoesNothingWhileDisabled) {
    mover->setEnabled(false);
    EXPECT_EQ(mover->Move(Vec3(1, 0, 0)), CollisionFlags::None);
    EXPECT_EQ(at(*mover), Vec3(0));
}

TEST_F(CharacterControllerTest, BodiesBounceOffIt) {
    engine::Rigidbody& body = ball("Ball", Vec3(-4, 0.5f, 0));
    steps(2);
    body.setVelocity(Vec3(4, 0, 0));
    seconds(1.5f);
    EXPECT_LT(at(body).x, -0.95f) << "held off by the capsule (radius 0.5)";
    EXPECT_EQ(log(body).changes(),
              (std::vector<std::string>{"hit Ground (Untagged)", "hit Mover (Untagged)"}));
}

}
