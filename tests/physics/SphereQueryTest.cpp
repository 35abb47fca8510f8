/*
 * Checks sphere sweeps and sphere overlap tests against a row of colliders of which only the two
 * solid walls should count. The fixture builds the row and steps once, so each test starts from a
 * world that has already simulated. Tables of cases place the sphere just short of, touching or
 * past a face, and the last test adds a collider without stepping to see that queries still find
 * it.
 */
#include "tests/physics/PhysicsFixture.h"

using engine::Vec3;

namespace {

// Along +x from the origin: a wall box at 3 (faces at 2.5 and 3.5), a trigger at 6, a floating ball
// body at 9 and a second wall box at 12. Only the two walls are scenery.
class SphereQueryTest : public PhysicsTest {
protected:
    SphereQueryTest() {
        box("Near", Vec3(3, 0, 0), Vec3(1, 1, 1));
        box("Sensor", Vec3(6, 0, 0), Vec3(1, 1, 1), true);
        ball("Ball", Vec3(9, 0, 0), 0.5f, false);
        box("Far", Vec3(12, 0, 0), Vec3(1, 1, 1));
        steps(1);
    }
};

// A negative distance means that the hit's distance is not checked; "nothing" as the expected name
// means that the sweep must miss.
struct SweepCase {
    const char* name;
    Vec3 origin;
    float radius;
    float reach;
    const char* expected;
    float distance; // of the centre at the hit
};

TEST_F(SphereQueryTest, SweepStopsAtTheFirstSceneryOnly) {
    // The near wall's face is at 2.5, so radius 0.5 stops at 2.0, radius 1.5 at 1.0, and a reach
    // of 1.9 falls short. Its top is at 0.5: a centre at height 0.9 reaches down to 0.4 and grazes
    // it, one at 1.1 only to 0.6. From 4.5 the far face at 11.5 gives 11.5 - 0.5 - 4.5 = 6.5.
    const SweepCase cases[] = {
        {"the near wall, a radius short of its face", Vec3(0), 0.5f, 1e6f, "Near", 2.0f},
        {"a graze the thin ray would miss", Vec3(0, 0.9f, 0), 0.5f, 1e6f, "Near", -1.0f},
        {"passing just over it", Vec3(0, 1.1f, 0), 0.5f, 1e6f, "nothing", 0.0f},
        {"through the trigger and the ball to the far wall", Vec3(4.5f, 0, 0), 0.5f, 1e6f, "Far", 6.5f},
        {"short of the wall", Vec3(0), 0.5f, 1.9f, "nothing", 0.0f},
        {"a bigger sphere stops sooner", Vec3(0), 1.5f, 1e6f, "Near", 1.0f},
    };
    for (const SweepCase& c : cases) {
        engine::RaycastHit hit;
        const bool found = physics().SphereCast(c.origin, c.radius, Vec3(1, 0, 0), hit, c.reach);
        EXPECT_EQ(found ? hit.gameObject()->name : std::string("nothing"), c.expected) << c.name;
        if (found && c.distance >= 0.0f) {
            EXPECT_NEAR(hit.distance, c.distance, 0.05f) << c.name;
        }
    }
}

TEST_F(SphereQueryTest, SweepRejectsDegenerateQueries) {
    engine::RaycastHit hit;
    // In turn: no direction, no radius and no reach. Each must report a miss.
    EXPECT_FALSE(physics().SphereCast(Vec3(0), 0.5f, Vec3(0), hit));
    EXPECT_FALSE(physics().SphereCast(Vec3(0), 0.0f, Vec3(1, 0, 0), hit));
    EXPECT_FALSE(physics().SphereCast(Vec3(0), 0.5f, Vec3(1, 0, 0), hit, 0.0f));
}

TEST_F(SphereQueryTest, OverlapSeesSceneryOnly) {
    const struct {
        const char* name;
        Vec3 centre;
        float radius;
        bool overlaps;
    } cases[] = {
        {"inside a wall", Vec3(3, 0, 0), 0.1f, true},
        {"touching its face from outside", Vec3(2.1f, 0, 0), 0.5f, true},
        {"clear of it", Vec3(1.9f, 0, 0), 0.5f, false},
        {"inside the trigger", Vec3(6, 0, 0), 0.1f, false},
        {"inside the ball", Vec3(9, 0, 0), 0.1f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(physics().CheckSphere(c.centre, c.radius), c.overlaps) << c.name;
}

TEST_F(SphereQueryTest, QueriesSeeAColliderAddedSinceTheLastStep) {
    // No step follows the one in the fixture's constructor, so the queries themselves have to take
    // the new box into account.
    box("Late", Vec3(0, 0, 3), Vec3(1, 1, 1));
    EXPECT_TRUE(physics().CheckSphere(Vec3(0, 0, 3), 0.1f));
    engine::RaycastHit hit;
    EXPECT_TRUE(physics().SphereCast(Vec3(0), 0.2f, Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject()->name, "Late");
}

}
