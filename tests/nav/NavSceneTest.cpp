/*
 * Checks how loading a scene deals with navigation: when a mesh is built, when the load is
 * refused, and what the refusal says. Each test composes JSON objects as text, and the fixture
 * writes them to a temporary directory, loads them and hands back the loader's problems as a list.
 * An empty list means that the scene is now running and its objects can be looked up in the world.
 * Refusals are checked by fragments of the message, so its exact wording may change around them.
 */
#include "tests/support/HeadlessWorld.h"

#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"

#include <gtest/gtest.h>

namespace {

class NavSceneTest : public ::testing::Test {
protected:
    // `hw` is built from the path of `content`, so `content` must stay declared before it: members
    // are initialised in the order of their declaration.
    NavSceneTest() : hw(content.path()) {}
    // Writes a scene of these objects and loads it; the loader's problems, empty when it loaded.
    std::vector<std::string> load(const std::string& name, const std::string& objects) {
        // `objects` is the inside of a JSON array, so several objects are passed as one string
        // with commas between them. `name` serves both as the file name and as the name the scene
        // is loaded by.
        content.write("scenes/" + name + ".json", "{\"objects\": [" + objects + "]}");
        try {
            hw.world().loadSceneNow(name);
        } catch (const engine::SceneError& e) {
            // Only a SceneError becomes a list of problems; another exception leaves this method
            // and fails the test.
            return e.problems();
        }
        return {};
    }
    test::TempDir content;
    test::HeadlessWorld hw;
};

// The agent sits on a child so that the tests also cover the path form "Crowd/Runner", both in
// messages and in Find.
constexpr const char* kRunner =
    R"({"name": "Crowd", "children": [{"name": "Runner", "components": [{"type": "NavMeshAgent"}]}]})";

TEST_F(NavSceneTest, AgentsWithoutWalkableGroundFailTheLoad) {
    // A scene must already be running, or the checks at the end could not tell that a refused load
    // leaves it untouched.
    ASSERT_TRUE(load("Before", R"({"name": "Keeper"})").empty());
    const auto problems = load(
        "Lost", std::string(kRunner) + R"(, {"name": "Ground", "components": [{"type": "BoxCollider"}]})");
    ASSERT_EQ(problems.size(), 1u);
    for (const char* fragment :
         {"Lost.json", "object \"Crowd/Runner\"", "NavMeshAgent", "no", "walkable ground"})
        EXPECT_NE(problems[0].find(fragment), std::string::npos) << problems[0];
    EXPECT_EQ(hw.world().sceneName(), "Before") << "the running scene stays";
    EXPECT_NE(hw.world().Find("Keeper"), nullptr);
}

TEST_F(NavSceneTest, SceneWithNeitherAgentsNorGroundLoads) {
    // A collider alone does not ask for a mesh, so the scene loads without one and the log stays
    // silent about it.
    EXPECT_TRUE(load("Plain", R"({"name": "Box", "components": [{"type": "BoxCollider"}]})").empty());
    EXPECT_FALSE(hw.world().system<engine::Navigation>()->hasMesh());
    EXPECT_FALSE(hw.world().log().contains("navigation mesh"));
}

TEST_F(NavSceneTest, SceneWithGroundBuildsItsMeshOnLoad) {
    const auto problems = load("Field", std::string(kRunner) + R"(,
        {"name": "Settings", "components": [{"type": "NavMeshSettings", "agentRadius": 0.3, "cellSize": 0.25}]},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "NavWalkable"}]})");
    // The streamed problems[0] is evaluated only when the assertion fails, and then the list has
    // an entry.
    ASSERT_TRUE(problems.empty()) << problems[0];
    auto* agent = hw.world().Find("Crowd/Runner")->GetComponent<engine::NavMeshAgent>();
    EXPECT_TRUE(agent->isOnNavMesh());
    // The ground spans -10 to 10 with its top at -0.5 + 0.5 = 0, so the target at x = 5 lies well
    // inside it.
    agent->SetDestination(engine::Vec3(5, 0, 0));
    hw.stepSeconds(3);
    EXPECT_NEAR(agent->transform().position().x, 5.0f, 0.2f);
}

TEST_F(NavSceneTest, BadSettingsAreRefused) {
    // Two kinds of refusal are covered: a bad value is reported against its object and field,
    // while a second NavMeshSettings is reported against the scene file.
    auto problems =
        load("Odd", R"({"name": "Settings", "components": [{"type": "NavMeshSettings", "cellSize": 0}]})");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("object \"Settings\": field \"NavMeshSettings.cellSize\""), std::string::npos)
        << problems[0];
    problems = load("Twice", R"({"name": "A", "components": [{"type": "NavMeshSettings"}]},
                               {"name": "B", "components": [{"type": "NavMeshSettings"}]})");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Twice.json: 2 objects have a NavMeshSettings"), std::string::npos)
        << problems[0];
}

}

namespace {

TEST_F(NavSceneTest, AvoidanceQualityIsReadAndANameItDoesNotKnowIsRefused) {
    // Both scenes need this ground: an agent without walkable ground is itself a problem, which
    // would spoil the clean load and the count of exactly one below.
    const std::string ground = R"({"name": "Ground", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "NavWalkable"}]})";
    ASSERT_TRUE(load("Cheap", ground + R"(, {"name": "Runner", "components": [
            {"type": "NavMeshAgent", "obstacleAvoidanceType": "Low"}]})")
                    .empty());
    const auto* agent = hw.world().Find("Runner")->GetComponent<engine::NavMeshAgent>();
    EXPECT_EQ(agent->obstacleAvoidanceType, engine::ObstacleAvoidance::Low);
    const auto problems = load("Typo", ground + R"(, {"name": "Runner", "components": [
            {"type": "NavMeshAgent", "obstacleAvoidanceType": "Lowest"}]})");
    ASSERT_EQ(problems.size(), 1u);
    for (const char* fragment :
         {"Typo.json", "object \"Runner\"", "field \"NavMeshAgent.obstacleAvoidanceType\"",
          "\"None\", \"Low\", \"Medium\", \"Good\" or \"High\""})
        EXPECT_NE(problems[0].find(fragment), std::string::npos) << problems[0] << "\nlacks: " << fragment;
}

}
