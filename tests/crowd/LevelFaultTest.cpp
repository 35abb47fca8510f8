/*
 * Feeds the scene loader small hand-built scenes, and then the shipped play scene with one thing
 * broken, and checks which level problems it reports. In the first suite the helpers return JSON
 * fragments that are joined with commas into one object list, so a case is a circuit, a crowd and
 * a level glued together as text. The second suite parses the real scene, lets a case edit the
 * tree in place, turns it back into text and loads that. The last test loads the same scene
 * unedited and expects no problem, which ties the problems of the second suite to the edits.
 */
#include "platform/core/SceneLoader.h"
#include "tests/crowd/CrowdFixture.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

namespace {

// The test puts this circuit before the objects of each case, because the runners and fighters
// refer to "@Two" and its points by name and those references have to resolve.
const std::string kTwo = circuit("Two", {{1, 0, 0}, {2, 0, 0}});

// `count` crowd runners on the circuit "Two" under a group; `on` is their behaviour's enabled flag.
std::string runners(const std::string& group, int count, bool on = true, bool active = true) {
    // The comma goes in front of each child but the first, so a count of 0 still gives a valid
    // empty list. With group "Crowd" and count 2 the children are "Crowd Runner 1" and "Crowd
    // Runner 2", names that the wave and respawn cases spell out in their references.
    std::string kids;
    for (int i = 1; i <= count; ++i)
        kids += (i > 1 ? "," : "") + placed("CrowdRunner", group + " Runner " + std::to_string(i), {0, 0, 0},
                                            R"({"type": "MentalRunner", "_way": "@Two", "enabled": )" +
                                                std::string(on ? "true" : "false") + "}");
    // A runner can be off in two independent ways: its group is inactive, or its own behaviour is
    // disabled. Waking the group cures only the first.
    return R"({"name": ")" + group + R"(", "active": )" + (active ? "true" : "false") + R"(, "children": [)" +
           kids + "]}";
}

// The group starts inactive, so these people count only for a level that wakes it, as the
// bullfighter case does with "b_Enemies" and "bullfighter".
std::string fighters(const std::string& group, int count) {
    std::string kids;
    for (int i = 1; i <= count; ++i)
        kids += (i > 1 ? "," : "") + placed("FlagRunner", group + " Fighter " + std::to_string(i), {0, 0, 0},
                                            R"({"type": "RunEnemy", "Targets": ["@Two/P0", "@Two/P1"]})");
    return R"({"name": ")" + group + R"(", "active": false, "children": [)" + kids + "]}";
}

// A crowd level woken with the group "Crowd" as its runners.
std::string level(const std::string& mission, const std::string& children = "") {
    // `mission` is pasted in as raw fields after a comma, so it must hold at least one field and
    // no trailing comma. It comes after "secondsGame", so a mission that names that field again
    // relies on the later value winning: the countdown case turns 30.9 into 1 that way.
    return R"({"name": "Level", "components": [{"type": "LevelManager", "myGame": "@Controller#GameController",
        "_txtcounterrunner": "@Hud/Timer", "_txtbullfighter": "@Hud/Timer", "secondsGame": 30.9, )" +
           mission + R"(}], "children": [)" + children + "]}";
}

// Asks for three runners and wakes "Crowd" to supply them. "r_Enemies" is the part that wakes the
// group; the case that leaves it out expects a count of 0 although three runners stand there.
const std::string kRunners3 = R"("isRunninMission": true, "totalrunning": 3, "r_Enemies": true, )"
                              R"("runningenem": "@Crowd")";

struct LevelCase {
    // Becomes the end of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* name;
    std::string objects;
    std::vector<const char*> expected; // fragments of the one problem reported; none when sound
};

// GoogleTest finds this overload through the type's namespace and prints the short name in its
// output instead of the whole case.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelFaultTest : public CrowdTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelFaultTest, RejectsALevelThatCannotBeWonNamingTheFileObjectAndField) {
    const LevelCase& c = GetParam();
    // The comma is added here, so a case must supply at least one object and must not start with a
    // comma itself.
    const auto problems = problemsOf(kTwo + "," + c.objects);
    // Comparing with an empty list, instead of asking whether the list is empty, makes a failure
    // print the problems that were found.
    if (c.expected.empty())
        EXPECT_EQ(problems, std::vector<std::string>{});
    else
        test::expectOneProblemNaming(problems, "Broken.json", c.expected);
}

// The numbers follow from who can really be brought into play. Naming "Crowd" in two fields still
// gives 2 runners, not 4. Waking "Crowd" does not wake the inactive "Behind" inside it, so that
// case counts 0 until an event enables "Behind". The last case reaches 3 from three sources: one
// runner in the group, one among the level's own children, and one more from the respawn of "Crowd
// Runner 1".
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelFaultTest,
    ::testing::Values(
        LevelCase{"TooFewRunnersInTheGroup",
                  runners("Crowd", 2) + "," + level(kRunners3),
                  {"object \"Level\"", "LevelManager.totalrunning", "asks for 3", "only 2"}},
        LevelCase{"GroupTheMissionDoesNotWake",
                  runners("Crowd", 3) + "," +
                      level(R"("isRunninMission": true, "totalrunning": 3, "runningenem": "@Crowd")"),
                  {"LevelManager.totalrunning", "only 0"}},
        LevelCase{"OneGroupNamedTwiceCountsOnce",
                  runners("Crowd", 2) + "," + level(kRunners3 + R"(, "_FieldMental": "@Crowd")"),
                  {"LevelManager.totalrunning", "only 2"}},
        LevelCase{"RunnersSwitchedOffWithNoWaveToWakeThem",
                  runners("Crowd", 3, false) + "," + level(kRunners3),
                  {"LevelManager.totalrunning", "only 0"}},
        LevelCase{"RunnersInAGroupNothingSwitchesOn",
                  R"({"name": "Crowd", "active": false, "children": [)" + runners("Behind", 3, true, false) +
                      "]}," + level(kRunners3),
                  {"LevelManager.totalrunning", "only 0"}},
        LevelCase{"TooFewBullfighters",
                  fighters("Flags", 1) + "," +
                      level(R"("isFlagMission": true, "totalbullfighter": 2, "b_Enemies": true, )"
                            R"("bullfighter": "@Flags")"),
                  {"LevelManager.totalbullfighter", "asks for 2", "only 1"}},
        LevelCase{"TargetOnACountTheLevelDoesNotTrack",
                  runners("Crowd", 3) + "," + level(kRunners3 + R"(, "totalbullfighter": 1)"),
                  {"LevelManager.totalbullfighter", "does not count them"}},
        LevelCase{"NoCountAndNoFinishLine",
                  level(R"("totalrunning": 1, "totalbullfighter": 1)"),
                  {"LevelManager.isRunninMission", "no finish line"}},
        LevelCase{
            "RaceLevelWithoutAFinishLine",
            runners("Crowd", 3) + "," + level(kRunners3) +
                R"(, {"name": "Set", "components": [{"type": "LevelActive", "strmyLevels": "RacingBull", )"
                R"("_levels": ["@Level"]}]})",
            {"object \"Set\"", "LevelActive._levels[0]", "race level \"Level\" has no finish line"}},
        LevelCase{"CountdownThatNeverRuns",
                  runners("Crowd", 3) + "," + level(kRunners3 + R"(, "GameInMinutes": 2, "secondsGame": 1)"),
                  {"object \"Level\"", "LevelManager.secondsGame", "above 1 s"}},
        // What makes the same levels sound: wave triggers, events and respawns bring people too.
        LevelCase{
            "RunnersAWaveSwitchesOn",
            runners("Crowd", 3, false) + "," +
                level(kRunners3,
                      R"({"name": "Gate", "components": [{"type": "EnemPhase", "nextEnemies": )"
                      R"(["@Crowd/Crowd Runner 1", "@Crowd/Crowd Runner 2", "@Crowd/Crowd Runner 3"]}]})"),
            {}},
        LevelCase{"RunnersAnEventSwitchesOn",
                  R"({"name": "Crowd", "active": false, "children": [)" + runners("Behind", 3, true, false) +
                      R"(]}, {"name": "Open", "components": [{"type": "GlobalConditionC", "eventId": 1, )"
                      R"("targetObject": "@Crowd/Behind", "eventAction": "Enable"}]},)" +
                      level(kRunners3),
                  {}},
        LevelCase{
            "TheLevelsOwnRunnersAndARespawn",
            runners("Crowd", 1) + "," +
                level(kRunners3, runners("Own", 1) +
                                     R"(, {"name": "Return", "components": [{"type": "RespawnMonsterC", )"
                                     R"("enemy": "@Crowd/Crowd Runner 1"}]})"),
            {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The shipped play scene, broken in one place: the check names the level and its field.
nlohmann::json& findPath(nlohmann::json& objects, const std::vector<std::string>& path, std::size_t at = 0) {
    // Walks down one name per call, with `at` as the position in `path`, which must hold at least
    // one name. It follows the first match at each depth and does not go back to try a later
    // sibling of the same name. The result is a reference into the tree, so assigning through it
    // edits the scene. An object without children gets a null entry here, which loops zero times
    // and ends in the throw.
    for (auto& o : objects)
        if (o.value("name", "") == path[at])
            return at + 1 == path.size() ? o : findPath(o["children"], path, at + 1);
    // A path that no longer matches the scene fails the test by name, rather than leaving the
    // scene unbroken.
    throw std::runtime_error("no object " + path[at]);
}

// Returns the first component of that type, again by reference, so `component(...)["totalrunning"]
// = 40` changes the scene itself.
nlohmann::json& component(nlohmann::json& object, const std::string& type) {
    for (auto& c : object["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no component " + type);
}

struct Mutation {
    const char* name;
    // Receives the scene's top-level object list and edits it in place; whatever else the scene
    // holds stays as shipped.
    std::function<void(nlohmann::json& objects)> apply;
    std::vector<const char*> expected;
};

void PrintTo(const Mutation& m, std::ostream* os) {
    *os << m.name;
}

class PlaySceneLevelFaultTest : public CrowdTest, public ::testing::WithParamInterface<Mutation> {};

TEST_P(PlaySceneLevelFaultTest, NamesTheLevelAndTheField) {
    // The source directory comes from the build, so the test finds the scene whatever directory it
    // is run from. If the file cannot be read, the parse below throws.
    std::ifstream in(std::filesystem::path(CORVALENTA_SOURCE_DIR) / "content/scenes/MainScene.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    GetParam().apply(scene["objects"]);
    // The edited tree goes through the loader as text under the name "Broken", which is where the
    // "Broken.json" in the messages comes from.
    const auto problems = hw.problemsLoading(content, "Broken", scene.dump());
    // Has to stop the test here, because the failure message at the end reads the first problem.
    ASSERT_FALSE(problems.empty()) << "loaded";
    // A race without its line is wrong twice over (the set's race and the level's outcome): one of the
    // problems names all of it.
    const bool named = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
        return p.find("Broken.json") != std::string::npos &&
               std::all_of(GetParam().expected.begin(), GetParam().expected.end(),
                           [&](const char* f) { return p.find(f) != std::string::npos; });
    });
    EXPECT_TRUE(named) << problems[0];
}

INSTANTIATE_TEST_SUITE_P(
    MainScene, PlaySceneLevelFaultTest,
    ::testing::Values(
        Mutation{"MoreRunnersThanTheRingHolds",
                 [](nlohmann::json& o) {
                     // Only the number asked for is expected in the message, so the count of
                     // runners in the scene can change as long as it stays below 40.
                     component(findPath(o, {"Levels", "BullFight", "Level 8"}),
                               "LevelManager")["totalrunning"] = 40;
                 },
                 {"object \"Levels/BullFight/Level 8\"", "LevelManager.totalrunning", "asks for 40"}},
        Mutation{"ABullfighterTooMany",
                 [](nlohmann::json& o) {
                     // One more than the five the message is expected to report.
                     component(findPath(o, {"Levels", "Rampage", "Level 5"}),
                               "LevelManager")["totalbullfighter"] = 6;
                 },
                 {"object \"Levels/Rampage/Level 5\"", "LevelManager.totalbullfighter", "only 5"}},
        Mutation{
            "WaveGateRemoved",
            [](nlohmann::json& o) {
                // Takes the last child from each of two waves, whatever it is, so adding a child
                // after it in the scene would change what this case removes.
                auto& wave = findPath(o, {"Levels", "StreetRampage", "Level 7", "North Wave"})["children"];
                wave.erase(wave.end() - 1);
                // The path is looked up twice because the iterator must belong to the very list
                // being erased from; both lookups land on the same node.
                findPath(o, {"Levels", "StreetRampage", "Level 7", "East Wave"})["children"].erase(
                    findPath(o, {"Levels", "StreetRampage", "Level 7", "East Wave"})["children"].end() - 1);
                // With those children gone the level is expected to offer 17 runners, so asking
                // for 18 misses by exactly one.
                component(findPath(o, {"Levels", "StreetRampage", "Level 7"}),
                          "LevelManager")["totalrunning"] = 18;
            },
            {"object \"Levels/StreetRampage/Level 7\"", "LevelManager.totalrunning", "only 17"}},
        Mutation{"RaceWithoutItsFinishLine",
                 [](nlohmann::json& o) {
                     auto& kids = findPath(o, {"Levels", "RacingBull", "Level 1"})["children"];
                     // The child is found by name, so its place in the list does not matter.
                     // Without a match nothing is erased, the scene loads and the test fails.
                     for (auto it = kids.begin(); it != kids.end(); ++it)
                         if (it->value("name", "") == "Finish") {
                             // Erasing invalidates the iterator, so the loop has to end before it
                             // is advanced.
                             kids.erase(it);
                             break;
                         }
                 },
                 // The level's course names its line, so the load itself refuses the level.
                 {"object \"Levels/RacingBull/Level 1\"", "RaceCourse.finish", "has no child \"Finish\""}},
        Mutation{"FinishLineNobodyCanCross",
                 [](nlohmann::json& o) {
                     // The finish object and its collider stay; only the trigger flag goes, so the
                     // level must be refused for the kind of collider and not for a missing line.
                     component(findPath(o, {"Levels", "RacingBull", "Level 1", "Finish"}),
                               "BoxCollider")["isTrigger"] = false;
                 },
                 {"object \"Levels/RacingBull/Level 1\"", "needs a trigger collider"}},
        Mutation{"RaceWonBeforeItStarts",
                 [](nlohmann::json& o) {
                     // Both totals drop to 0 together, while the expected message names only the
                     // running one.
                     auto& m = component(findPath(o, {"Levels", "RacingBull", "Level 2"}), "LevelManager");
                     m["totalrunning"] = 0;
                     m["totalbullfighter"] = 0;
                 },
                 {"object \"Levels/RacingBull/Level 2\"", "LevelManager.totalrunning", "out of reach"}},
        Mutation{"NoTimeOnTheClock",
                 [](nlohmann::json& o) {
                     component(findPath(o, {"Levels", "StreetRampage", "Level 2"}),
                               "LevelManager")["secondsGame"] = 0;
                 },
                 {"object \"Levels/StreetRampage/Level 2\"", "LevelManager.secondsGame"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives the cases above their meaning: the shipped scene loads without problems, so what a mutated
// copy reports comes from its edit.
TEST_F(CrowdTest, TheShippedPlaySceneHasNoLevelFaults) {
    std::ifstream in(std::filesystem::path(CORVALENTA_SOURCE_DIR) / "content/scenes/MainScene.json");
    // Passes on the file's own text, without the parse and dump that the broken copies go through.
    EXPECT_EQ(hw.problemsLoading(content, "Sound", std::string(std::istreambuf_iterator<char>(in), {})),
              std::vector<std::string>{});
}

}
