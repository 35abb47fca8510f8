/*
 * Casts rays into a row of three boxes along x, the middle one a trigger, and checks which
 * collider is hit first and where. The constructor builds the row, so each test starts from the
 * same scene, and firstHit() reduces a cast to a name that a table of cases can compare. Two
 * further tests cover colliders that are created or moved between casts, and a ground plane
 * without an edge.
 */
#include "tests/physics/PhysicsFixture.h"

#include "platform/physics/PlaneCollider.h"

using engine::Vec3;

namespace {

// Along +x from the origin: a box at 3 (faces at 2.5 and 3.5), a trigger at 6, a box at 9.
class RaycastTest : public PhysicsTest {
protected:
    RaycastTest() {
        box("Near", Vec3(3, 0, 0), Vec3(1, 1, 1));
        box("Sensor", Vec3(6, 0, 0), Vec3(1, 1, 1), true);
        box("Far", Vec3(9, 0, 0), Vec3(1, 1, 1));
    }
    // A miss becomes the word "nothing", so hits and misses fit the same string comparison; no
    // object in these scenes may bear that name.
    std::string firstHit(const Vec3& origin, const Vec3& direction, float reach = 1e6f) {
        engine::RaycastHit hit;
        if (!physics().Raycast(origin, direction, hit, reach)) return "nothing";
        return hit.gameObject()->name;
    }
};

TEST_F(RaycastTest, HitsTheFirstColliderOnTheRay) {
    engine::RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(Vec3(0), Vec3(2, 0, 0), hit)); // the direction need not be a unit vector
    EXPECT_EQ(hit.gameObject()->name, "Near");
    // The direction is 2 long, yet the distance is 2.5 and not 1.25: it is measured in world
    // units, not in multiples of the direction.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
}

struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float reach;
    const char* expected;
};

void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class RayCaseTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCaseTest, FindsWhatLiesOnTheRay) {
    const RayCase& c = GetParam();
    EXPECT_EQ(firstHit(c.origin, c.direction, c.reach), c.expected);
}

// The near box's first face is at x = 2.5, so a reach of 2.4 misses and 2.6 hits. A ray from x = 3
// starts in that box's middle and reports the sensor instead. A zero direction has to count as a
// miss.
INSTANTIATE_TEST_SUITE_P(
    Rays, RayCaseTest,
    ::testing::Values(RayCase{"TriggersAreHit", Vec3(4.5f, 0, 0), Vec3(1, 0, 0), 1e6f, "Sensor"},
                      RayCase{"StartingInsideSkipsThatCollider", Vec3(3, 0, 0), Vec3(1, 0, 0), 1e6f,
                              "Sensor"},
                      RayCase{"ShortOfTheFirst", Vec3(0), Vec3(1, 0, 0), 2.4f, "nothing"},
                      RayCase{"JustReachingIt", Vec3(0), Vec3(1, 0, 0), 2.6f, "Near"},
                      RayCase{"BackwardsFromTheFar", Vec3(20, 0, 0), Vec3(-1, 0, 0), 1e6f, "Far"},
                      RayCase{"PastThemAll", Vec3(0, 2, 0), Vec3(1, 0, 0), 1e6f, "nothing"},
                      RayCase{"NoDirection", Vec3(0), Vec3(0), 1e6f, "nothing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, SeesObjectsAsTheyAreAfterTheyMoved) {
    // This box spans x from 0.5 to 1.5, in front of the near one. No step runs before the cast, so
    // the query itself must take the new collider into account.
    box("Late", Vec3(1, 0, 0), Vec3(1, 1, 1)); // created after the last step
    EXPECT_EQ(firstHit(Vec3(0), Vec3(1, 0, 0)), "Late");
    world().Find("Late")->transform().localPosition = Vec3(1, 5, 0);
    steps(1);
    EXPECT_EQ(firstHit(Vec3(0), Vec3(1, 0, 0)), "Near") << "moving a static object moves its collider";
    EXPECT_EQ(firstHit(Vec3(0, 5, 0), Vec3(1, 0, 0)), "Late");
}

TEST_F(PhysicsTest, GroundPlaneHasNoEdge) {
    engine::GameObject& ground = object("Ground", Vec3(0, 1, 0));
    ground.AddComponent<engine::PlaneCollider>();
    engine::RaycastHit hit;
    // The ray and the ball below both come down far from the plane's origin, where a ground of
    // modest size would have ended. With the plane at y = 1, a ball of radius 0.5 rests at 1.5.
    ASSERT_TRUE(physics().Raycast(Vec3(500, 10, -300), Vec3(0, -1, 0), hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    engine::Rigidbody& body = ball("Ball", Vec3(80, 4, 0));
    seconds(2);
    EXPECT_NEAR(at(body).y, 1.5f, 0.02f);
}

}
