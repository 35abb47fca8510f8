/*
 * Checks how agents travel over the navigation mesh, from walking round a wall to handing the body
 * over to physics and back. A typical test places a runner, builds the mesh, sets a destination
 * and lets simulated time run, then compares the position with what speed and distance allow.
 * Other tests change that order on purpose, with a destination given before the mesh exists or
 * agents added after it is built. The parameterised test at the end reads the Detour crowd's own
 * parameters to see that a setting on the agent arrives there.
 */
#include "tests/nav/NavFixture.h"

#include "platform/core/Describe.h"
#include "platform/nav/AgentCrowd.h"

#include <DetourCrowd.h>
#include <cmath>

using engine::Vec3;

namespace {

TEST_F(NavTest, AgentWalksRoundAnObstacleToItsDestination) {
    obstacle(Vec3(0, 1, 0), Vec3(2, 2, 16)); // a wall across the way, from z = -8 to 8
    engine::NavMeshAgent& agent = runner("Runner", Vec3(-6, 0, 0));
    ASSERT_TRUE(navigation().Build(world()));
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination(Vec3(6, 0, 0)));
    // Either answer will do, as the path may be found at once or during a later step.
    EXPECT_TRUE(agent.pathPending() || agent.hasPath());
    float closest = 1e9f;
    // At most 1000 steps of 0.02, or 20 seconds. The way round a corner is about 9.4 + 2 + 9.4
    // units, some 6 seconds at full speed.
    for (int i = 0; i < 1000 && flatDistance(at(agent), Vec3(6, 0, 0)) > 0.1f; ++i) {
        steps(1);
        const Vec3 p = at(agent);
        // Never through the wall: round one of its ends.
        if (std::abs(p.z) < 8.0f) {
            // The wall covers x from -1 to 1, so a runner level with it must have its centre
            // outside that band.
            EXPECT_GT(std::abs(p.x), 1.0f) << "at " << p.x << ", " << p.z;
        }
        closest = std::min(closest, flatDistance(p, Vec3(6, 0, 0)));
    }
    EXPECT_LT(flatDistance(at(agent), Vec3(6, 0, 0)), 0.1f);
    EXPECT_NEAR(at(agent).y, 0.0f, 0.1f);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_LT(agent.remainingDistance(), 0.1f);
    EXPECT_LT(world().time().fixedTime, 20.0) << "a detour of some 20 units at 3.5 per second";
}

TEST_F(NavTest, RemainingDistanceFollowsThePath) {
    engine::NavMeshAgent& agent = runner("Runner", Vec3(-10, 0, 0));
    navigation().Build(world());
    EXPECT_EQ(agent.remainingDistance(), 0.0f) << "no destination";
    agent.SetDestination(Vec3(10, 0, 0));
    seconds(1);
    // Nothing stands in the way, so the path is straight and its length is the difference in x.
    EXPECT_NEAR(agent.remainingDistance(), 10.0f - at(agent).x, 0.05f);
    // Full speed comes after 3.5 / 8, about 0.44 seconds, well within the second that has passed.
    EXPECT_NEAR(glm::length(agent.velocity()), 3.5f, 0.05f) << "up to speed (8 per second per second)";
    EXPECT_GT(agent.transform().forward().x, 0.99f) << "turned (120 degrees a second) to face where it goes";
}

TEST_F(NavTest, StoppedAgentStaysAndGoesOnWhenReleased) {
    engine::NavMeshAgent& agent = runner("Runner", Vec3(-10, 0, 0));
    navigation().Build(world());
    agent.SetDestination(Vec3(10, 0, 0));
    seconds(1);
    agent.setIsStopped(true);
    // One step lets the stop take effect before the position is noted; from then on it must not
    // change at all.
    steps(1);
    const Vec3 held = at(agent);
    seconds(2);
    EXPECT_EQ(at(agent), held);
    EXPECT_EQ(agent.velocity(), Vec3(0.0f));
    EXPECT_TRUE(agent.hasPath()) << "it keeps its path";
    agent.setIsStopped(false);
    seconds(1);
    // Speeding up again from rest, the agent covers about 2.7 units in this second, so 2 leaves
    // some room.
    EXPECT_GT(at(agent).x, held.x + 2.0f);
}

TEST_F(NavTest, DisabledAgentLeavesItsBodyToPhysicsAndGoesOnFromWhereItLands) {
    engine::NavMeshAgent& agent = runner("Runner", Vec3(-10, 0, 0));
    auto& body = *agent.gameObject().GetComponent<engine::Rigidbody>();
    navigation().Build(world());
    agent.SetDestination(Vec3(10, 0, 0));
    seconds(1);
    EXPECT_TRUE(body.kinematicNow()) << "driven by the agent";
    const Vec3 struck = at(agent);
    // Knocked down: the agent lets go, then a push sends the body up and sideways.
    agent.setEnabled(false);
    // The push has to follow the disabling, since a kinematic body does not respond to forces.
    body.AddForce(Vec3(0, 400, 250));
    seconds(0.5f);
    EXPECT_FALSE(body.kinematicNow());
    EXPECT_GT(at(agent).y, 1.0f) << "flung into the air";
    seconds(3);
    const Vec3 landed = at(agent);
    EXPECT_GT(landed.z, struck.z + 3.0f);
    EXPECT_LT(landed.y, 1.0f) << "back on the floor";
    // Up again: it goes on to the same destination from where it lies.
    agent.setEnabled(true);
    // Checked without a step in between: enabling alone must put the agent back on the mesh.
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_LT(flatDistance(at(agent), landed), 0.6f);
    EXPECT_TRUE(body.kinematicNow());
    seconds(8);
    EXPECT_LT(flatDistance(at(agent), Vec3(10, 0, 0)), 0.2f);
}

TEST_F(NavTest, DestinationOffTheMeshIsRefused) {
    engine::NavMeshAgent& agent = runner("Runner", Vec3(0, 0, 0));
    navigation().Build(world());
    EXPECT_FALSE(agent.SetDestination(Vec3(200, 0, 200)));
    EXPECT_FALSE(agent.hasPath());
    agent.setEnabled(false);
    // The point lies on the floor, so only the disabled state can be the reason for the refusal.
    EXPECT_FALSE(agent.SetDestination(Vec3(1, 0, 1))) << "a disabled agent goes nowhere";
}

TEST_F(NavTest, DestinationGivenBeforeTheMeshIsFollowedOnceItExists) {
    engine::NavMeshAgent& agent = runner("Runner", Vec3(-5, 0, 0));
    EXPECT_FALSE(agent.isOnNavMesh());
    // With no mesh to check against, the destination is accepted and kept as pending instead of
    // being refused.
    EXPECT_TRUE(agent.SetDestination(Vec3(5, 0, 0)));
    EXPECT_TRUE(agent.pathPending());
    navigation().Build(world());
    seconds(4);
    EXPECT_LT(flatDistance(at(agent), Vec3(5, 0, 0)), 0.2f);
}

TEST_F(NavTest, StoppingDistanceEndsTheWalkShort) {
    engine::NavMeshAgent& agent = runner("Runner", Vec3(-5, 0, 0));
    agent.stoppingDistance = 2.0f;
    navigation().Build(world());
    agent.SetDestination(Vec3(5, 0, 0));
    seconds(5);
    // The destination at 5 less the stopping distance of 2.
    EXPECT_NEAR(at(agent).x, 3.0f, 0.2f);
}

TEST_F(NavTest, WarpMovesOntoTheMesh) {
    engine::NavMeshAgent& agent = runner("Runner", Vec3(0, 0, 0));
    navigation().Build(world());
    // The target is 3 above the floor, and the agent must land on the mesh below it.
    EXPECT_TRUE(agent.Warp(Vec3(4, 3, 4)));
    EXPECT_LT(flatDistance(at(agent), Vec3(4, 0, 4)), 0.01f);
    EXPECT_NEAR(at(agent).y, 0.0f, 0.1f);
    EXPECT_FALSE(agent.Warp(Vec3(300, 0, 0)));
}

TEST_F(NavTest, CrowdsOfManyAgentsAndCopiesAllWalk) {
    navigation().Build(world());
    std::vector<engine::NavMeshAgent*> agents;
    // Fifteen runners to a row and ten rows, one unit apart: the last, i = 149, stands at x = 2, z
    // = -3.
    for (int i = 0; i < 150; ++i)
        agents.push_back(
            &runner("R" + std::to_string(i), Vec3(-12 + (i % 15) * 1.0f, 0, -12 + (i / 15) * 1.0f)));
    // The copy is set down far from the grid and must join the crowd like an agent made from its
    // parts.
    agents.push_back(agents.front()
                         ->gameObject()
                         .world()
                         .Instantiate(agents.front()->gameObject(), Vec3(12, 0, 12), engine::Quat(1, 0, 0, 0))
                         .GetComponent<engine::NavMeshAgent>());
    std::vector<Vec3> start;
    for (auto* a : agents) {
        ASSERT_TRUE(a->isOnNavMesh()) << a->gameObject().name;
        a->SetDestination(at(*a) + Vec3(0, 0, 2));
        start.push_back(at(*a));
    }
    seconds(2);
    int moved = 0;
    // Half a unit of the two asked for is enough, as close neighbours may slow each other down.
    for (std::size_t i = 0; i < agents.size(); ++i)
        moved += at(*agents[i]).z > start[i].z + 0.5f ? 1 : 0;
    EXPECT_EQ(moved, static_cast<int>(agents.size()));
}

}

namespace {

// The look-ahead is counted in agent radii: 12 with a radius of 0.4 means a query range of 4.8.
struct AvoidanceCase {
    engine::ObstacleAvoidance quality;
    bool avoids;
    float lookAheadInRadii;
};

class AvoidanceTest : public NavTest, public ::testing::WithParamInterface<AvoidanceCase> {};

TEST_P(AvoidanceTest, QualityReachesTheCrowdAndChangesWhileRunning) {
    engine::NavMeshAgent& agent = runner("Runner", Vec3(-5, 0, 0));
    agent.radius = 0.4f;
    navigation().Build(world());
    agent.SetDestination(Vec3(5, 0, 0));
    // Looks the agent up and copies its parameters at each call, so every check sees the crowd as
    // it is then.
    auto params = [&] { return navigation().crowd().state(agent)->params; };
    EXPECT_TRUE(params().updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) << "High by default";
    EXPECT_NEAR(params().collisionQueryRange, 0.4f * 12.0f, 1e-4f);
    const int highSlot = params().obstacleAvoidanceType;
    // Set while the agent is already walking; the single step that follows must carry it into the
    // crowd.
    agent.obstacleAvoidanceType = GetParam().quality;
    steps(1);
    EXPECT_EQ((params().updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0, GetParam().avoids);
    EXPECT_NEAR(params().collisionQueryRange, 0.4f * GetParam().lookAheadInRadii, 1e-4f);
    // None is left out because it does not avoid, and High because it would be compared with its
    // own slot.
    if (GetParam().avoids && GetParam().quality != engine::ObstacleAvoidance::High) {
        EXPECT_NE(params().obstacleAvoidanceType, highSlot) << "a sampling of its own";
    }
    seconds(4);
    EXPECT_NEAR(at(agent).x, 5.0f, 0.2f) << "it still gets there";
}

INSTANTIATE_TEST_SUITE_P(Qualities, AvoidanceTest,
                         ::testing::Values(AvoidanceCase{engine::ObstacleAvoidance::None, false, 6.0f},
                                           AvoidanceCase{engine::ObstacleAvoidance::Low, true, 6.0f},
                                           AvoidanceCase{engine::ObstacleAvoidance::Medium, true, 8.0f},
                                           AvoidanceCase{engine::ObstacleAvoidance::Good, true, 12.0f},
                                           AvoidanceCase{engine::ObstacleAvoidance::High, true, 12.0f}),
                         [](const auto& info) { return std::string(engine::enumName(info.param.quality)); });

}
