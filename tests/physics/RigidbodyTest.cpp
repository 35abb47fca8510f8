/*
 * Checks how bodies answer to pushes, gravity, sleep, kinematic movement and changes of their
 * settings, and how the pose of a body and that of its object are kept in line. Tests set fields
 * or transforms between steps and read the result after stepping, since most changes reach the
 * simulation at a step. Expected values follow from the 0.02 s step, and tolerances leave room for
 * the solver. Scenes with colliders on child objects cover the case where a body's frame differs
 * from its object's.
 */
#include "tests/physics/PhysicsFixture.h"

#include "platform/physics/CapsuleCollider.h"

#include <cmath>

using engine::ForceMode;
using engine::Vec3;

namespace {

struct PushCase {
    const char* name;
    ForceMode mode;
    float mass;
    int pushes;     // calls within one step
    float expected; // velocity after the step
};

void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}

class PushTest : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

// The pushes are made between two steps: the velocity must stay at zero until the second of them,
// then change once and hold. There is no gravity or contact here to alter it afterwards.
TEST_P(PushTest, ChangesVelocityOnceAtTheNextStep) {
    const PushCase& c = GetParam();
    engine::Rigidbody& body = ball("Ball", Vec3(0, 5, 0), 0.5f, false);
    body.mass = c.mass;
    steps(1);
    for (int i = 0; i < c.pushes; ++i)
        body.AddForce(Vec3(10, 0, 0), c.mode);
    EXPECT_FLOAT_EQ(body.velocity().x, 0.0f) << "nothing happens before the step";
    steps(1);
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f);
    const float x = at(body).x;
    steps(10);
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f) << "a push lasts one step only";
    // Ten more steps last 0.2 s, so the impulse case, at 5 units a second, has to travel 1 unit.
    EXPECT_NEAR(at(body).x - x, c.expected * 10 * kStep, 1e-4f);
}

// Force gives push * 0.02 / mass: 10 gives 0.2 at mass 1 and 0.05 at mass 4, and three such calls
// at mass 1 give 0.6. Acceleration leaves out the mass, 0.2. Impulse leaves out the time, 10 / 2 =
// 5. VelocityChange leaves out both, 10.
INSTANTIATE_TEST_SUITE_P(Modes, PushTest,
                         ::testing::Values(PushCase{"ForceOfTenAtMassOne", ForceMode::Force, 1, 1, 0.2f},
                                           PushCase{"ForceIsDividedByMass", ForceMode::Force, 4, 1, 0.05f},
                                           PushCase{"ForcesWithinAStepAddUp", ForceMode::Force, 1, 3, 0.6f},
                                           PushCase{"Acceleration", ForceMode::Acceleration, 4, 1, 0.2f},
                                           PushCase{"Impulse", ForceMode::Impulse, 2, 1, 5.0f},
                                           PushCase{"VelocityChange", ForceMode::VelocityChange, 2, 1,
                                                    10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ForceWakesASleepingBody) {
    engine::Rigidbody& body = ball("Ball", Vec3(0, 5, 0), 0.5f, false);
    // Gravity is off and nothing touches the ball, so it is at rest from the start and three
    // seconds are enough for it to sleep.
    seconds(3);
    ASSERT_TRUE(body.IsSleeping()) << "a body at rest falls asleep";
    body.AddForce(Vec3(10, 0, 0));
    steps(1);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_NEAR(body.velocity().x, 0.2f, 1e-4f);
    seconds(3);
    EXPECT_FALSE(body.IsSleeping()) << "a slow drift is not rest";
    // The drift lasts one step plus three seconds, 3.02 s, which at 0.2 units a second is about
    // 0.6 units. A body that dozed off on the way would fall short.
    EXPECT_NEAR(at(body).x, 0.2f * 3.02f, 0.01f);
}

TEST_F(PhysicsTest, GravityOffHoldsABodyAndOnAgainItFalls) {
    engine::Rigidbody& body = ball("Ball", Vec3(0, 5, 0));
    // With gravity off the ball hangs still and can fall asleep, so switching gravity on again
    // also has to wake it. After half a second it should be near y = 3.77 and falling at about 4.9
    // units a second.
    body.useGravity = false;
    seconds(3); // long enough to fall asleep
    EXPECT_FLOAT_EQ(at(body).y, 5.0f);
    body.useGravity = true;
    seconds(0.5f);
    // 0.5 s of free fall is about 1.2 units.
    EXPECT_NEAR(at(body).y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_LT(body.velocity().y, -4.5f);
}

TEST_F(PhysicsTest, KinematicBodyIsNotMovedByPhysics) {
    engine::Rigidbody& body = ball("Ball", Vec3(0, 5, 0));
    body.isKinematic = true;
    // A push on a kinematic body is dropped, not saved up: if it were kept, the body would fly off
    // along x once it is dynamic again.
    body.AddForce(Vec3(100, 0, 0));
    seconds(1);
    EXPECT_EQ(at(body), Vec3(0, 5, 0));
    body.isKinematic = false;
    seconds(0.5f);
    EXPECT_LT(at(body).y, 4.0f) << "dynamic again, it falls";
    EXPECT_NEAR(at(body).x, 0.0f, 1e-4f) << "the push was spent while kinematic";
}

TEST_F(PhysicsTest, KinematicBodyPushesADynamicOne) {
    box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    engine::BoxCollider& pusher = box("Pusher", Vec3(-3, 0.5f, 0), Vec3(1, 1, 1));
    pusher.gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
    engine::BoxCollider& crate = box("Crate", Vec3(0, 0.5f, 0), Vec3(1, 1, 1));
    crate.gameObject().AddComponent<engine::Rigidbody>();
    // Lets the crate settle on the ground before its starting place is read, so that settling is
    // not counted as pushing.
    seconds(0.5f);
    const float start = at(crate).x;
    // Moved through its transform, as game code and navigation agents move it.
    for (int i = 0; i < 100; ++i) {
        // Steps of 0.05 per 0.02 s amount to 2.5 units a second. A hundred of them take the pusher
        // from x = -3 to 2; it meets the crate at about -1 and should drive it on to about 3,
        // since the two centres cannot be closer than 1 without overlap.
        pusher.transform().localPosition.x += 0.05f;
        steps(1);
    }
    EXPECT_GT(at(crate).x, start + 2.5f);
    EXPECT_GT(at(crate).x, at(pusher).x + 0.9f) << "pushed ahead, not passed through";
    EXPECT_NEAR(at(pusher).x, 2.0f, 1e-3f) << "the kinematic body went exactly where it was put";
}

TEST_F(PhysicsTest, MovePositionCarriesAKinematicBodyThroughTheStep) {
    engine::Rigidbody& body = ball("Ball", Vec3(0, 5, 0));
    body.isKinematic = true;
    steps(1);
    // Only records a target: the position is unchanged until the next step carries the body there.
    // That step covers 1 unit in 0.02 s, hence the velocity of 50, which setting the transform
    // directly is not shown to give.
    body.MovePosition(Vec3(1, 5, 0));
    EXPECT_EQ(at(body), Vec3(0, 5, 0));
    steps(1);
    EXPECT_NEAR(at(body).x, 1.0f, 1e-5f);
    EXPECT_NEAR(body.velocity().x, 1.0f / kStep, 1e-2f) << "it travelled, so it can push";
}

TEST_F(PhysicsTest, BodiesRestOnTheGroundAndWriteTheirPose) {
    box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    engine::Rigidbody& body = ball("Ball", Vec3(0, 3, 0), 0.5f);
    seconds(4); // lands within a second, then rests for two before it sleeps
    EXPECT_NEAR(at(body).y, 0.5f, 0.02f);
    EXPECT_TRUE(body.IsSleeping());
    // Moving the object moves its body: placed higher, it falls again.
    body.transform().localPosition = Vec3(4, 2, 0);
    seconds(2);
    EXPECT_NEAR(at(body).x, 4.0f, 1e-3f);
    EXPECT_NEAR(at(body).y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, ChildCollidersMoveWithTheirBody) {
    box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    engine::GameObject& root = object("Cart", Vec3(0, 3, 0));
    // The root has a body but no collider of its own; the two wheels below it supply the shape
    // that meets the ground.
    engine::Rigidbody& body = root.AddComponent<engine::Rigidbody>();
    for (float x : {-1.0f, 1.0f}) {
        engine::GameObject& wheel = world().createObject("Wheel", &root.transform());
        wheel.transform().localPosition = Vec3(x, -0.5f, 0);
        wheel.AddComponent<engine::BoxCollider>().size = Vec3(0.5f, 0.5f, 2);
    }
    seconds(3);
    // The wheels' bottoms (0.75 below the root) rest on the ground, and the cart stays level.
    EXPECT_NEAR(at(body).y, 0.75f, 0.03f);
    EXPECT_NEAR(glm::angle(body.transform().rotation()), 0.0f, 0.02f);
    EXPECT_NEAR(root.transform().children()[0]->position().x, -1.0f, 0.02f);
    // Each wheel is still a collider of its own to a ray.
    engine::RaycastHit hit;
    // The ray comes down at x = 1, over the wheel made second, so it must name child 1 and not the
    // root that holds the body.
    ASSERT_TRUE(physics().Raycast(Vec3(1, 5, 0), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.gameObject(), &root.transform().children()[1]->gameObject());
}

// A body whose one solid collider sits on a turned child: the body's frame is turned from its object's,
// and every placement between the two must carry the turn (a long plank along the world's z axis, and a
// trigger on the root that rides with it, also along z).
struct TurnedPlank {
    engine::Rigidbody& body;
    engine::BoxCollider& plank;
    engine::BoxCollider& trigger;

    // The plank is 4 long on its own x axis and is turned a quarter about y, so in the world it
    // runs along z, 1 unit to the side of the root. The trigger has its length along z without any
    // turn. The result holds references to components in the world and must not be used after they
    // are gone.
    static TurnedPlank on(engine::World& world, const Vec3& at) {
        engine::GameObject& root = world.createObject("Cart");
        root.transform().localPosition = at;
        auto& body = root.AddComponent<engine::Rigidbody>();
        engine::GameObject& child = world.createObject("Plank", &root.transform());
        child.transform().localPosition = Vec3(1, 0, 0);
        child.transform().localRotation = engine::eulerDegrees(Vec3(0, 90, 0));
        auto& plank = child.AddComponent<engine::BoxCollider>();
        plank.size = Vec3(4, 0.5f, 0.5f);
        auto& trigger = root.AddComponent<engine::BoxCollider>();
        trigger.size = Vec3(0.5f, 0.5f, 4);
        trigger.isTrigger = true;
        return {body, plank, trigger};
    }
};

TEST_F(PhysicsTest, ABodyTurnedFromItsObjectIsPlacedWithTheTurn) {
    TurnedPlank cart = TurnedPlank::on(world(), Vec3(0, 1, 0));
    cart.body.isKinematic = true;
    steps(1);
    // Moved only after a first step, so the new placement has to reach a body that is already
    // being simulated.
    cart.body.transform().localPosition = Vec3(10, 1, 0);
    steps(1);
    auto hitFromAbove = [&](float x, float z) {
        engine::RaycastHit hit;
        return physics().Raycast(Vec3(x, 5, z), Vec3(0, -1, 0), hit) ? hit.collider : nullptr;
    };
    // The plank now covers x from 10.75 to 11.25 and z from -2 to 2. If the turn were lost it
    // would reach only 0.25 along z and the ray at 1.8 would miss it. The trigger covers x from
    // 9.75 to 10.25, so the two rays cannot confuse them.
    EXPECT_EQ(hitFromAbove(11, 1.8f), &cart.plank) << "the plank lies along z";
    EXPECT_EQ(hitFromAbove(10, 1.8f), &cart.trigger) << "so does the trigger";
}

TEST_F(PhysicsTest, ABodyTurnedFromItsObjectWritesItsObjectBackUnturned) {
    box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    TurnedPlank cart = TurnedPlank::on(world(), Vec3(0, 1, 0));
    seconds(1.5f);
    EXPECT_NEAR(at(cart.body).y, 0.25f, 0.03f) << "the plank rests on the ground";
    // The body's own frame may be turned, but the object must come back level and unturned.
    // Writing the body's turn to the object would show here as about 1.57 radians, and would swing
    // the plank away from x = 1.
    EXPECT_NEAR(glm::angle(cart.body.transform().rotation()), 0.0f, 0.02f);
    EXPECT_NEAR(cart.plank.transform().position().x, 1.0f, 0.02f);
}

TEST_F(PhysicsTest, BoundsFollowTheColliderAsItTurns) {
    engine::BoxCollider& c = box("Crate", Vec3(2, 3, 4), Vec3(2, 1, 1));
    c.center = Vec3(0, 1, 0);
    // Read before any step has run, so bounds have to be right straight after creation. The centre
    // is the object's place plus the collider's offset, (2, 3, 4) + (0, 1, 0), and the extents are
    // half the size.
    engine::Bounds b = c.bounds();
    EXPECT_NEAR(glm::distance(b.center, Vec3(2, 4, 4)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(b.extents, Vec3(1, 0.5f, 0.5f)), 0.0f, 0.05f);
    // A quarter turn about y swaps the extents along x and z: (1, 0.5, 0.5) becomes (0.5, 0.5, 1).
    c.transform().localRotation = engine::eulerDegrees(Vec3(0, 90, 0));
    steps(1);
    b = c.bounds();
    EXPECT_NEAR(glm::distance(b.extents, Vec3(0.5f, 0.5f, 1)), 0.0f, 0.05f);
    c.setEnabled(false);
    EXPECT_EQ(c.bounds().extents, Vec3(0.0f)) << "not simulated";
}

TEST_F(PhysicsTest, InstantiatedBodiesSimulateOnTheirOwn) {
    box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    engine::Rigidbody& original = ball("Ball", Vec3(0, 1, 0));
    // The copy is taken from a kinematic original and made dynamic afterwards. The two must not
    // share state: the original stays where it is, while the copy falls from y = 4 and lands
    // straight below, without the sideways velocity set on the original.
    original.isKinematic = true;
    original.setVelocity(Vec3(3, 0, 0));
    engine::GameObject& copy =
        world().Instantiate(original.gameObject(), Vec3(5, 4, 0), engine::Quat(1, 0, 0, 0));
    auto* body = copy.GetComponent<engine::Rigidbody>();
    body->isKinematic = false;
    seconds(2);
    EXPECT_EQ(at(original), Vec3(0, 1, 0));
    EXPECT_NEAR(at(*body).y, 0.5f, 0.02f);
    EXPECT_NEAR(at(*body).x, 5.0f, 0.01f);
    EXPECT_EQ(log(*body).changes(), (std::vector<std::string>{"hit Ground (Untagged)"}));
}

TEST_F(PhysicsTest, DisabledBodyLeavesItsCollidersStatic) {
    engine::Rigidbody& body = ball("Ball", Vec3(0, 5, 0));
    // Switching off the body leaves the collider component enabled, so the ball stops falling but
    // a ray still finds it. Enabled again, it falls from the same place.
    body.setEnabled(false);
    seconds(1);
    EXPECT_EQ(at(body), Vec3(0, 5, 0));
    engine::RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(Vec3(-5, 5, 0), Vec3(1, 0, 0), hit));
    EXPECT_EQ(hit.gameObject(), &body.gameObject()) << "its collider is still there, as a static one";
    body.setEnabled(true);
    seconds(0.5f);
    EXPECT_LT(at(body).y, 4.0f);
}

}

namespace {

// Code that zeroes the mass of a moving body every frame: the value is refused, the body keeps its
// mass and falls on, and the log says so once.
TEST_F(PhysicsTest, LiveZeroMassIsRefusedOnce) {
    engine::Rigidbody& body = ball("Ball", Vec3(0, 50, 0), 0.5f, true);
    body.mass = 2.0f;
    steps(1);
    // Taken after a step with the valid mass of 2, so that only lines added by the zero writes are
    // counted.
    const std::size_t before = world().log().lines().size();
    for (int i = 0; i < 100; ++i) {
        // The refused value is put back during the step, so the field has to be zeroed again each
        // time round. A hundred refusals must still add one line.
        body.mass = 0.0f;
        steps(1);
    }
    EXPECT_EQ(body.mass, 2.0f);
    EXPECT_LT(at(body).y, 45.0f) << "it still falls";
    std::vector<std::string> added;
    for (std::size_t i = before; i < world().log().lines().size(); ++i)
        added.push_back(world().log().lines()[i].text);
    ASSERT_EQ(added.size(), 1u);
    for (const char* fragment :
         {"object \"Ball\"", "field \"Rigidbody.mass\"", "greater than zero", "keeping 2"})
        EXPECT_NE(added[0].find(fragment), std::string::npos) << added[0];

    body.mass = 4.0f;
    // This step lets the new mass take effect before the push: 8 * 0.02 / 4 gives 0.04, where the
    // old mass of 2 would give 0.08.
    steps(1);
    body.AddForce(Vec3(8, 0, 0));
    steps(1);
    EXPECT_NEAR(body.velocity().x, 8 * kStep / 4, 1e-4f) << "a good mass is taken again";
}

}
