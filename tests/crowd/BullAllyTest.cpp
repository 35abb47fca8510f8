/*
 * Runs an allied bull in two scenes: open ground with a single target, and a bent line of three
 * waypoints with the target beyond. Both fixtures build scene text, load it and step once; a test
 * then usually starts play, steps again and reads the animator, the agent and the bull's own
 * fields. Some tests call the trigger handler or set the waypoint index by hand, to check one
 * decision without waiting for the run, while others let navigation and physics carry the bull all
 * the way.
 */
#include "crowd/BullAlly.h"
#include "tests/crowd/CrowdFixture.h"

namespace {

using engine::Vec3;

constexpr Vec3 kGoal{20, 0, 0};

// One allied bull, "Ally", with the target "Goal" 20 units ahead of it.
class BullAllyTest : public CrowdTest {
protected:
    BullAllyTest() {
        // The two waypoints lie on opposite sides of the ally, so its run to Goal leads away from
        // Elsewhere.
        load(placed("Waypoint", "Goal", kGoal) + "," + placed("Waypoint", "Elsewhere", {-20, 0, 0}) + "," +
             placed("AllyBull", "Ally", {0, 0, 0}, R"({"type": "BullAlly", "Target": "@Goal"})"));
        hw.step();
    }
    BullAlly& ally() { return get<BullAlly>("Ally"); }
};

TEST_F(BullAllyTest, IdlesUntilPlayThenRunsForItsTarget) {
    EXPECT_EQ(ally().animator->currentState(), "Idle");
    EXPECT_TRUE(ally().agent->isStopped());
    startPlay();
    hw.step();
    EXPECT_EQ(ally().animator->currentState(), "Run");
    EXPECT_FALSE(ally().agent->isStopped());
    EXPECT_EQ(ally().agent->destination(), kGoal);
    controller().BtnPause(true);
    hw.step();
    EXPECT_EQ(ally().animator->currentState(), "Idle");
    EXPECT_TRUE(ally().agent->isStopped());
}

TEST_F(BullAllyTest, OnlyItsTargetCompletesIt) {
    startPlay();
    hw.step();
    // Both arrivals are delivered by hand while the ally has barely left the origin, so the
    // outcome depends on which collider is passed and not on where the bull stands.
    ally().OnTriggerEnter(colliderOf("Elsewhere"));
    EXPECT_FALSE(ally().isCompleted);
    ally().OnTriggerEnter(colliderOf("Goal"));
    EXPECT_TRUE(ally().isCompleted);
}

TEST_F(BullAllyTest, OnceThereItStaysIdleThroughPauseAndResume) {
    startPlay();
    hw.step();
    ally().OnTriggerEnter(colliderOf("Goal"));
    // Pausing before arrival stops the agent, but here it must stay unstopped with the same
    // destination, and resuming must not bring back the run animation.
    for (bool paused : {true, false}) {
        controller().BtnPause(paused);
        hw.step(3);
        EXPECT_EQ(ally().animator->currentState(), "Idle");
        EXPECT_FALSE(ally().agent->isStopped()) << "the agent is left as it was";
        EXPECT_EQ(ally().agent->destination(), kGoal);
    }
}

TEST_F(BullAllyTest, RunsThereThroughTheWorld) {
    startPlay();
    // The cap of 900 steps turns a bull that never arrives into a failed expectation instead of an
    // endless loop.
    for (int frame = 0; frame < 60 * 15 && !ally().isCompleted; ++frame)
        hw.step();
    EXPECT_TRUE(ally().isCompleted) << "the ally's body meets the goal's trigger";
    EXPECT_LT(glm::distance(object("Ally").transform().position(), kGoal), 3.0f) << "its front at the goal";
}

}

namespace {

// A rival's line: out 10 ahead (+z), then 10 to the right (+x), then the goal beyond.
class BullAllyLineTest : public CrowdTest {
protected:
    void loadWith(const std::string& ally) {
        load(placed("Waypoint", "Goal", {10, 0, 25}) + R"(, {"name": "Line", "children": [
                 {"name": "A", "position": [0, 0, 10]}, {"name": "B", "position": [10, 0, 10]},
                 {"name": "C", "position": [10, 0, 20]}]}, )" +
             placed("AllyBull", "Ally", {0, 0, 0}, ally));
        hw.step();
    }
    BullAlly& ally() { return get<BullAlly>("Ally"); }
    Vec3 at() { return object("Ally").transform().position(); }
};

constexpr const char* kOnTheLine =
    R"({"type": "BullAlly", "Target": "@Goal", "waypoints": ["@Line/A", "@Line/B", "@Line/C"]})";

TEST_F(BullAllyLineTest, RunsThroughItsWaypointsInOrderThenToTheTarget) {
    loadWith(kOnTheLine);
    startPlay();
    hw.step();
    EXPECT_EQ(ally().heading(), Vec3(0, 0, 10));
    std::vector<int> reached;
    float nearestB = 1e9f;
    for (int frame = 0; frame < 60 * 15 && !ally().isCompleted; ++frame) {
        hw.step();
        // The straight way from the origin to the goal passes about 5.6 units from B, so coming
        // within 3 shows that the bend was followed.
        nearestB = std::min(nearestB, glm::distance(at(), Vec3(10, 0, 10)));
        // Adds an index only when it differs from the last one noted. The closing 3 is one past
        // the last waypoint, and from then on the heading is the target.
        if (reached.empty() || reached.back() != ally().nextWaypoint) reached.push_back(ally().nextWaypoint);
    }
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_LT(nearestB, 3.0f) << "it ran round the corner, not straight for the goal";
    EXPECT_TRUE(ally().isCompleted);
    EXPECT_EQ(ally().heading(), Vec3(10, 0, 25));
}

TEST_F(BullAllyLineTest, KeepsItsLaneBesideTheLine) {
    // At B the line turns from +x to +z: the lane square to the way from A to C lies outside the bend
    // (+x, -z) for a rival to the right of the line, inside it for one to the left.
    struct Case {
        float offset;
        int waypoint;
        Vec3 expected;
    };
    // From A to C is (10, 0, 10), so one unit to the right is (0.707, 0, -0.707). An offset of 2
    // moves B to (11.414, 0, 8.586), -2 mirrors that to (8.586, 0, 11.414), and 0 leaves B itself.
    for (const Case& c : {Case{2.0f, 1, {10 + 1.414f, 0, 10 - 1.414f}},
                          Case{-2.0f, 1, {10 - 1.414f, 0, 10 + 1.414f}}, Case{0.0f, 1, {10, 0, 10}}}) {
        loadWith(R"({"type": "BullAlly", "Target": "@Goal", "waypoints": ["@Line/A", "@Line/B", "@Line/C"],
                     "lineOffset": )" +
                 std::to_string(c.offset) + "}");
        // Set directly, so heading() can be asked about B without play having started. The scene
        // is loaded again for each case, which is why ally() is looked up afresh and not kept in a
        // reference.
        ally().nextWaypoint = c.waypoint;
        const Vec3 h = ally().heading();
        EXPECT_NEAR(h.x, c.expected.x, 0.01f) << c.offset;
        EXPECT_NEAR(h.z, c.expected.z, 0.01f) << c.offset;
    }
}

TEST_F(BullAllyLineTest, AWaypointAlreadyPassedIsNotChasedBack) {
    // Put beyond B on the way to C (past the line square to A-B's way in), it goes on to C.
    loadWith(kOnTheLine);
    ally().nextWaypoint = 1;
    // An ally that failed to warp would still be at the origin, short of B, and the checks below
    // would mean nothing. At x 14 it is past B's x of 10.
    ASSERT_TRUE(ally().agent->Warp({14, 0, 14}));
    startPlay();
    hw.step();
    EXPECT_EQ(ally().nextWaypoint, 2);
    // The z alone tells the points apart: B has 10, C 20 and the goal 25.
    EXPECT_EQ(ally().agent->destination().z, 20.0f);
}

TEST_F(BullAllyLineTest, WithoutWaypointsItRunsStraightForTheTarget) {
    loadWith(R"({"type": "BullAlly", "Target": "@Goal"})");
    startPlay();
    hw.step();
    EXPECT_EQ(ally().heading(), Vec3(10, 0, 25));
    EXPECT_EQ(ally().agent->destination(), Vec3(10, 0, 25));
}

TEST_F(BullAllyLineTest, AnEmptyWaypointIsAFaultOfTheScene) {
    std::string faults;
    // The first entry resolves to the Line object added here and the second is null, so the
    // message has to name index 1. The problems are joined into one string so that a failure
    // prints them all.
    for (const std::string& p : problemsOf(
             R"({"name": "Line"}, )" +
             placed("AllyBull", "Ally", {0, 0, 0}, R"({"type": "BullAlly", "waypoints": ["@Line", null]})")))
        faults += p + "\n";
    EXPECT_NE(faults.find("waypoints[1]"), std::string::npos) << faults;
}

}
