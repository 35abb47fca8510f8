/*
 * Checks that a broken course or wave list is reported when a scene is checked, and that runners
 * built in code with a broken course stay idle instead. Each fault case is a piece of scene JSON
 * with a single fault, passed through problemsOf and matched against fragments of the message.
 * Further tests cover the other side: sound courses give no problem, and a template may leave its
 * course out. The last test skips the loader and drives the runners' callbacks directly.
 */
#include "crowd/MentalRunner.h"
#include "crowd/RunEnemy.h"
#include "gameflow/GameController.h"
#include "platform/core/SceneLoader.h"
#include "tests/crowd/CrowdFixture.h"

namespace {

using engine::Vec3;

struct FaultCase {
    const char* name;
    // JSON objects separated by commas, without enclosing brackets. Anything a reference such as
    // "@Two" points to has to be among them, or the case would hold a second fault.
    std::string objects;
    std::vector<const char*> expected; // fragments of the one problem reported
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

// As with flagRunner, the fields follow the type inside the component and so must start with a
// comma; an empty string leaves the course unset.
std::string crowdRunner(const std::string& fields) {
    return placed("CrowdRunner", "Runner", {0, 0, 0}, R"({"type": "MentalRunner")" + fields + "}");
}

std::string flagRunner(const std::string& fields) {
    return placed("FlagRunner", "Flagger", {0, 0, 0}, R"({"type": "RunEnemy")" + fields + "}");
}

// Waypoints P0 and P1, so the indexes 0 and 1 exist. kEmpty is an object that can be referenced
// but has no children to serve as waypoints.
const std::string kTwo = circuit("Two", {{1, 0, 0}, {2, 0, 0}});
const std::string kEmpty = R"({"name": "Empty"})";

class SceneFaultTest : public CrowdTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SceneFaultTest, NamesTheFileTheObjectAndTheField) {
    const FaultCase& c = GetParam();
    test::expectOneProblemNaming(problemsOf(c.objects), "Broken.json", c.expected);
}

// The two runners have different limits on the start index. MentalRunner heads for the index
// itself, so with two waypoints 0 and 1 are valid, and 2 and -1 are faults. RunEnemy first heads
// for the index plus one: with one waypoint a start at 0 needs Targets[1], and with two a start at
// 1 needs Targets[2], neither of which exists.
INSTANTIATE_TEST_SUITE_P(
    Crowd, SceneFaultTest,
    ::testing::Values(
        FaultCase{"RunnerWithoutCircuit", crowdRunner(""), {"object \"Runner\"", "MentalRunner._way"}},
        FaultCase{"RunnerOnAnEmptyCircuit",
                  kEmpty + "," + crowdRunner(R"(, "_way": "@Empty")"),
                  {"MentalRunner._way", "no waypoints"}},
        FaultCase{"RunnerStartingPastItsCircuit",
                  kTwo + "," + crowdRunner(R"(, "_way": "@Two", "indexTarget": 2)"),
                  {"MentalRunner.indexTarget", "starts at 2", "2 waypoints"}},
        FaultCase{"RunnerStartingBeforeItsCircuit",
                  kTwo + "," + crowdRunner(R"(, "_way": "@Two", "indexTarget": -1)"),
                  {"MentalRunner.indexTarget"}},
        FaultCase{"FlagRunnerWithoutCourse", flagRunner(""), {"object \"Flagger\"", "RunEnemy.indexTarget"}},
        FaultCase{"FlagRunnerWithOneWaypoint",
                  kTwo + "," + flagRunner(R"(, "Targets": ["@Two/P0"])"),
                  {"RunEnemy.indexTarget", "Targets[1]", "holds 1"}},
        FaultCase{"FlagRunnerStartingAtItsLastWaypoint",
                  kTwo + "," + flagRunner(R"(, "Targets": ["@Two/P0", "@Two/P1"], "indexTarget": 1)"),
                  {"RunEnemy.indexTarget"}},
        FaultCase{"FlagRunnerWithAnEmptyEntry",
                  kTwo + "," + flagRunner(R"(, "Targets": ["@Two/P0", null, "@Two/P1"])"),
                  {"RunEnemy.Targets[1]", "empty"}},
        FaultCase{
            "WaveEntryWithoutRunner",
            R"({"name": "Bystander"}, {"name": "Gate", "components": [{"type": "EnemPhase", "nextEnemies": ["@Bystander"]}]})",
            {"object \"Gate\"", "EnemPhase.nextEnemies[0]", "\"Bystander\" has no MentalRunner"}},
        FaultCase{
            "EmptyWaveEntry",
            kTwo + "," + crowdRunner(R"(, "_way": "@Two")") +
                R"(, {"name": "Gate", "components": [{"type": "EnemPhase", "nextEnemies": ["@Runner", null]}]})",
            {"EnemPhase.nextEnemies[1]", "empty"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The nearest valid neighbours of the faults above: a crowd runner starting at the last of two
// waypoints, and a flag runner starting at -1, whose first run goes to index 0.
TEST_F(CrowdTest, SoundCoursesLoad) {
    EXPECT_EQ(problemsOf(kTwo + "," + crowdRunner(R"(, "_way": "@Two", "indexTarget": 1)")),
              std::vector<std::string>{});
    EXPECT_EQ(problemsOf(kTwo + "," + flagRunner(R"(, "Targets": ["@Two/P0"], "indexTarget": -1)")),
              std::vector<std::string>{})
        << "starting before the first waypoint, one waypoint is enough";
}

TEST_F(CrowdTest, ATemplateMayLeaveTheCourseToTheScene) {
    for (const char* name : {"CrowdRunner", "FlagRunner"})
        EXPECT_NO_THROW(hw.world().loader().templateNamed(name)) << name;
    // The same file outside the templates folder is a scene, and a runner there needs its course.
    const auto copy =
        content.write("scenes/RunnerAlone.json",
                      R"({"objects": [{"name": "R", "components": [{"type": "MentalRunner"}]}]})");
    const auto problems = hw.world().loader().check(copy);
    // Stops the test here if the count is wrong, since the next line reads the first entry.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("MentalRunner._way"), std::string::npos) << problems[0];
}

// Built in code, past the loader's checks: broken courses make the runners do nothing, never read
// past their waypoints.
TEST_F(CrowdTest, RunnersOnBrokenCoursesDoNothing) {
    load(kTwo);
    hw.step();
    startPlay();
    engine::World& world = hw.world();
    engine::GameObject& way = object("Two");
    auto& crowd = world.createObject("Crowd").AddComponent<MentalRunner>();
    crowd._way = &way;
    // Index 5 on a circuit of two, a start the scene check would refuse.
    crowd.indexTarget = 5;
    auto& flag = world.createObject("Flag").AddComponent<RunEnemy>();
    // One waypoint with the default start index of 0, so the first run would need Targets[1]. The
    // runner called Empty has no Targets at all.
    flag.Targets = {&way.transform().children()[0]->gameObject()};
    auto& empty = world.createObject("Empty").AddComponent<RunEnemy>();
    hw.step(3);
    // Every waypoint is reported to the runners, so that one taken for the current waypoint by
    // mistake would show up as a changed index or a reach mark.
    for (engine::Transform* child : way.transform().children()) {
        engine::Collider& waypoint = *child->gameObject().GetComponent<engine::Collider>();
        crowd.OnTriggerEnter(waypoint);
        flag.OnTriggerEnter(waypoint);
        flag.OnTriggerStay(waypoint);
        empty.OnTriggerStay(waypoint);
    }
    placeBull({0, 0, 0});
    // Long enough for a flip's delayed calls, at 1 and 1.5 seconds, to run if one had wrongly been
    // started.
    hw.stepSeconds(2.0);
    EXPECT_EQ(crowd.indexTarget, 5);
    EXPECT_FALSE(flag.reachdPoint);
    EXPECT_FALSE(empty.reachdPoint);
    // Being hit and getting up must work without a course. The bull then goes to 50, beyond the 20
    // at which a downed runner rises, and each hit has counted once on its own counter.
    crowd.OnTriggerEnter(shot());
    flag.OnTriggerEnter(shot());
    placeBull({0, 0, 50});
    hw.step();
    EXPECT_FALSE(crowd.isDead) << "gets up, with nowhere to head for";
    EXPECT_FALSE(flag.isDead);
    EXPECT_EQ(controller()._runninCounter, 1);
    EXPECT_EQ(controller()._bullCounter, 1);
}

}
