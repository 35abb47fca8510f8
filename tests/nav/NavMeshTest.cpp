/*
 * Checks what a navigation mesh covers and how agents move on it. Most tests arrange colliders
 * around a floor that the shared fixture provides, call Build, and then either ask SamplePosition
 * for the nearest walkable point or send an agent off and look where it stands some seconds later.
 * Colliders and settings are put in place before Build, because the mesh is made from the world in
 * that call. The parameterised suite swaps the floor for other kinds of ground and repeats one
 * walk on each.
 */
#include "tests/nav/NavFixture.h"

#include "platform/nav/NavMeshSettings.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PlaneCollider.h"

#include <algorithm>

using engine::Vec3;

namespace {

TEST_F(NavTest, SolidObstacleIsCutOutWithItsInterior) {
    obstacle(Vec3(0, 1, 0), Vec3(6, 2, 6)); // from -3 to 3 on x and z
    ASSERT_TRUE(navigation().Build(world()));
    Vec3 onMesh;
    // The floor under the box is no island of its own: the nearest walkable point is outside the box,
    // an agent radius (0.4) off its side, less what Recast may simplify away (1.3 cells, 0.26).
    ASSERT_TRUE(navigation().SamplePosition(Vec3(0.5f, 0, 0), onMesh, 5.0f));
    // The point may lie off any side of the box, so the larger of the two coordinates is compared.
    // The edge is expected near 3 + 0.4 = 3.4, and 3.4 - 0.26 = 3.14 still clears the lower bound.
    EXPECT_GT(std::max(std::abs(onMesh.x), std::abs(onMesh.z)), 3.13f);
    EXPECT_LT(std::max(std::abs(onMesh.x), std::abs(onMesh.z)), 3.7f);
    // From x = 0.5 the mesh edge near 3.4 is about 2.9 away: within the reach of 5 used above,
    // beyond the reach of 1 used here.
    EXPECT_FALSE(navigation().SamplePosition(Vec3(0.5f, 0, 0), onMesh, 1.0f)) << "nothing within reach";
    // Its top is not walkable either.
    ASSERT_TRUE(navigation().SamplePosition(Vec3(0, 2, 0), onMesh, 5.0f));
    // A walkable top would have answered with a y near 2, right at the query point. A y near 0
    // shows that the answer came from the floor beside the box.
    EXPECT_NEAR(onMesh.y, 0.0f, 0.2f);
}

TEST_F(NavTest, AgentRadiusKeepsTheMeshOffEdges) {
    auto& settings = world().createObject("Settings").AddComponent<engine::NavMeshSettings>();
    settings.agentRadius = 1.0f;
    ASSERT_TRUE(navigation().Build(world()));
    Vec3 onMesh;
    // The query point lies 5 beyond the floor's end, so the answer is the outermost point of the
    // mesh on that side.
    ASSERT_TRUE(navigation().SamplePosition(Vec3(20, 0, 0), onMesh, 10.0f));
    EXPECT_NEAR(onMesh.x, 15.0f - 1.0f, 0.3f) << "the floor ends at 15";
}

TEST_F(NavTest, OnlyStaticSolidCollidersAreObstacles) {
    // A trigger, a moving body and a disabled box all stand where the floor is: none of them cuts it.
    obstacle(Vec3(4, 1, 0), Vec3(2, 2, 2)).isTrigger = true;
    obstacle(Vec3(-4, 1, 0), Vec3(2, 2, 2)).gameObject().AddComponent<engine::Rigidbody>();
    obstacle(Vec3(0, 1, 4), Vec3(2, 2, 2)).setEnabled(false);
    ASSERT_TRUE(navigation().Build(world()));
    for (const Vec3& p : {Vec3(4, 0, 0), Vec3(-4, 0, 0), Vec3(0, 0, 4)}) {
        // The reach is kept short on purpose: a box 2 wide that did cut the floor would push the
        // mesh at least 1 away from its centre, well beyond 0.3.
        Vec3 onMesh;
        EXPECT_TRUE(navigation().SamplePosition(p, onMesh, 0.3f)) << p.x << ", " << p.z;
    }
}

TEST_F(NavTest, RaisedWalkableGroundIsReachedOverSteps) {
    // A platform 0.3 high (under the 0.4 step height) and a block 1 high (over it), both walkable.
    for (auto [x, height] : {std::pair{-6.0f, 0.3f}, std::pair{6.0f, 1.0f}}) {
        // Centring the box at half its height puts its underside on y = 0 and its top at exactly
        // `height`.
        auto& top = obstacle(Vec3(x, height / 2, 0), Vec3(4, height, 4));
        top.gameObject().AddComponent<engine::NavWalkable>();
    }
    ASSERT_TRUE(navigation().Build(world()));
    engine::NavMeshAgent& low = runner("Low", Vec3(-1, 0, 0));
    engine::NavMeshAgent& high = runner("High", Vec3(1, 0, 0));
    low.SetDestination(Vec3(-6, 0.3f, 0));
    high.SetDestination(Vec3(6, 1, 0));
    seconds(4);
    EXPECT_LT(flatDistance(at(low), Vec3(-6, 0, 0)), 0.2f);
    EXPECT_NEAR(at(low).y, 0.3f, 0.1f);
    // The block spans x from 4 to 8, so an agent held off at its near face is still more than 2
    // from the centre at x = 6.
    EXPECT_GT(flatDistance(at(high), Vec3(6, 0, 0)), 2.0f) << "a metre is no step";
}

TEST_F(NavTest, NoWalkableGroundMeansNoMesh) {
    // The floor's collider stays in place; without an enabled NavWalkable it no longer counts as
    // ground, and Build has nothing to make a mesh from.
    world().Find("Floor")->GetComponent<engine::NavWalkable>()->setEnabled(false);
    EXPECT_FALSE(navigation().Build(world()));
    EXPECT_FALSE(navigation().hasMesh());
    Vec3 onMesh;
    EXPECT_FALSE(navigation().SamplePosition(Vec3(0), onMesh, 100.0f));
}

TEST_F(NavTest, GroundTooLargeForTheMeshIsReported) {
    // At 0.2 a cell, 1000 units come to 5000 cells a side, already over the limit of 4096 before
    // the small margin in the reported 5002.
    world().Find("Floor")->GetComponent<engine::BoxCollider>()->size = Vec3(1000, 1, 1000);
    runner("Runner", Vec3(0));
    EXPECT_FALSE(navigation().Build(world()));
    const auto& lines = world().log().lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::Log::Line& l) {
        return l.text.find("5002 x 5002 cells, more than 4096 a side; use a larger cellSize") !=
               std::string::npos;
    }));
}

struct GroundCase {
    const char* name;
    void (*make)(engine::GameObject& ground);
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages,
// so it has to stay in the namespace of GroundCase.
void PrintTo(const GroundCase& c, std::ostream* os) {
    *os << c.name;
}

class GroundKindTest : public NavTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundKindTest, AgentsWalkOnIt) {
    // With the fixture's floor switched off, the ground made by the case is all the agent can walk
    // on.
    world().Find("Floor")->SetActive(false);
    engine::GameObject& ground = world().createObject("Ground");
    ground.AddComponent<engine::NavWalkable>();
    GetParam().make(ground);
    engine::NavMeshAgent& agent = runner("Runner", Vec3(-3, 0, 0));
    ASSERT_TRUE(navigation().Build(world()));
    agent.SetDestination(Vec3(3, 0, 0));
    seconds(3);
    EXPECT_LT(flatDistance(at(agent), Vec3(3, 0, 0)), 0.2f);
    EXPECT_NEAR(at(agent).y, 0.0f, 0.06f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GroundKindTest,
    ::testing::Values(GroundCase{"Plane",
                                 [](engine::GameObject& g) { g.AddComponent<engine::PlaneCollider>(); }},
                      GroundCase{"Mesh",
                                 [](engine::GameObject& g) {
                                     auto mesh = g.world().assets().make<engine::CollisionMesh>("Field");
                                     // A square from -8 to 8 at y = 0. Both triangles are wound so
                                     // that the cross product of their edges points up, along +y.
                                     mesh->vertices = {{-8, 0, -8}, {-8, 0, 8}, {8, 0, 8}, {8, 0, -8}};
                                     mesh->indices = {0, 1, 2, 0, 2, 3};
                                     g.AddComponent<engine::MeshCollider>().mesh = mesh;
                                 }},
                      GroundCase{"TurnedBox",
                                 [](engine::GameObject& g) {
                                     // The box is 1 high, so its top lies at y = 0 like the other
                                     // grounds. Its half width of 6 contains the walk from -3 to 3
                                     // at any turn about y.
                                     g.transform().localPosition = Vec3(0, -0.5f, 0);
                                     g.transform().localRotation = engine::eulerDegrees(Vec3(0, 30, 0));
                                     g.AddComponent<engine::BoxCollider>().size = Vec3(12, 1, 12);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavTest, StaticMeshObstacleBlocksTheWay) {
    // A mesh wall (two upright triangles) across the floor is in the way, though it is no box.
    auto mesh = world().assets().make<engine::CollisionMesh>("Wall");
    // The wall stands at x = 0 and runs from -20 to 20 on z, past the ends of the floor, which
    // leaves no way round it.
    mesh->vertices = {{0, 0, -20}, {0, 3, -20}, {0, 3, 20}, {0, 0, 20}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    world().createObject("Wall").AddComponent<engine::MeshCollider>().mesh = mesh;
    ASSERT_TRUE(navigation().Build(world()));
    engine::NavMeshAgent& agent = runner("Runner", Vec3(-3, 0, 0));
    agent.SetDestination(Vec3(3, 0, 0));
    seconds(3);
    EXPECT_LT(at(agent).x, 0.0f) << "the wall spans the whole floor";
}

}
