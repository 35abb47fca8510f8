/*
 * Follows one crowd runner from taking over its circuit, through cheering and sprinting, to being
 * knocked down and getting up again. A test loads the scene and steps a frame, then mostly calls
 * the trigger or death handler directly instead of waiting for a real contact. Flags, counters and
 * sounds are checked straight after such a call, but the animator and the moving agent are checked
 * after a further frame. The game controller is shared state: starting or pausing play there
 * changes what the runner does, and knockdowns add to its running counter.
 */
#include "crowd/MentalRunner.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "tests/crowd/CrowdFixture.h"

namespace {

using engine::Vec3;

// Three points, so valid indexes are 0 to 2 and the step after 2 wraps to 0.
const std::vector<Vec3> kLoop{{-10, 0, 0}, {10, 0, 0}, {0, 0, 10}};
// At 18 units the bull is inside the 20 a runner needs to get up, so a runner that is hit stays
// down until a test moves the bull away.
constexpr Vec3 kRunnerAt{0, 0, -10};

// One crowd runner, "Runner 3", on the three-waypoint circuit "Loop", 18 units from the bull.
class MentalRunnerTest : public CrowdTest {
protected:
    // `fields` continues the behaviour's JSON object and so must begin with a comma; `body` is the
    // inside of the Rigidbody entry and must not. An empty `body` leaves that entry out. A `body`
    // may also close its object and open another component, as the test with "Tumble" does.
    void loadRunner(const std::string& fields = "", const std::string& body = "") {
        load(circuit("Loop", kLoop) + "," + circuit("Other", {{20, 0, 20}}) + "," +
             placed("CrowdRunner", "Runner 3", kRunnerAt,
                    R"({"type": "MentalRunner", "_way": "@Loop")" + fields + "}" +
                        (body.empty() ? "" : R"(, {"type": "Rigidbody", )" + body + "}")));
        // Lets one frame pass, so tests look at a runner that has already set itself up.
        hw.step();
    }
    MentalRunner& runner() { return get<MentalRunner>("Runner 3"); }
    // Found by position among the children, not by name, because the runner renames its waypoints.
    engine::GameObject& waypoint(int i) { return object("Loop").transform().children()[i]->gameObject(); }
    engine::Collider& waypointCollider(int i) { return *waypoint(i).GetComponent<engine::Collider>(); }
    int sounds() { return get<engine::AudioSource>("Runner 3").playCount(); }
    // Puts the bull `distance` from where the runner lies, along x.
    void bullAt(float distance) { placeBull(runner().transform().position() + Vec3(distance, 0, 0)); }
};

TEST_F(MentalRunnerTest, NamesItsWaypointsAfterItselfAndCheersAtTheBull) {
    loadRunner();
    EXPECT_EQ(runner().L_Array, 3);
    ASSERT_EQ(runner().Targets.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(waypoint(i).name, "Runner 3 Way" + std::to_string(i));
        EXPECT_EQ(runner().Targets[i].get(), &waypoint(i)) << "in child order";
    }
    // The second circuit is a control: a runner that renamed points beyond its own would change
    // this "P0".
    EXPECT_EQ(object("Other").transform().children()[0]->gameObject().name, "P0") << "not its circuit";
    EXPECT_EQ(runner().Player.get(), &object("Bull"));
    EXPECT_EQ(runner().animator->currentState(), "IdleCheer");
    EXPECT_TRUE(runner().agent->isStopped());
    // Both vectors have length 1, so their dot product is 1 only when they point the same way. The
    // tolerance of 1e-4 allows about 0.8 degrees.
    const Vec3 towardBull = glm::normalize(object("Bull").transform().position() - kRunnerAt);
    EXPECT_NEAR(glm::dot(runner().transform().forward(), towardBull), 1.0f, 1e-4f);
}

TEST_F(MentalRunnerTest, SprintsWhilePlayRunsAndCheersWhilePaused) {
    // Starting at index 1 shows that the runner takes its destination from the field and does not
    // simply head for the first point.
    loadRunner(R"(, "indexTarget": 1)");
    startPlay();
    // Starting play does not move the runner by itself; it takes up the change in its next frame.
    hw.step();
    EXPECT_EQ(runner().animator->currentState(), "Sprint");
    EXPECT_FALSE(runner().agent->isStopped());
    EXPECT_EQ(runner().agent->destination(), waypoint(1).transform().position());

    controller().BtnPause(true);
    hw.step();
    EXPECT_EQ(runner().animator->currentState(), "IdleCheer");
    EXPECT_TRUE(runner().agent->isStopped());
    EXPECT_EQ(runner().agent->destination(), waypoint(1).transform().position()) << "keeps its path";
}

struct AdvanceCase {
    const char* name;
    int start;
    std::string enters; // "way N" for the runner's waypoint N, "other" for another circuit's
    // Written to the runner's `isStopedMe` field before loading.
    bool held;
    int expected;
};

void PrintTo(const AdvanceCase& c, std::ostream* os) {
    *os << c.name;
}

class WaypointAdvanceTest : public MentalRunnerTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(WaypointAdvanceTest, MovesOnOnlyFromItsCurrentWaypoint) {
    const AdvanceCase& c = GetParam();
    loadRunner(R"(, "indexTarget": )" + std::to_string(c.start) + R"(, "isStopedMe": )" +
               (c.held ? "true" : "false"));
    startPlay();
    // The digit is the fifth character: in "way 2" it is '2', and '2' - '0' gives 2. This reads a
    // single digit, so it serves waypoints 0 to 9. The lookup has to follow the load, since the
    // colliders belong to the loaded scene.
    engine::Collider& entered =
        c.enters == "other" ? colliderOf("Other/P0") : waypointCollider(c.enters[4] - '0');
    runner().OnTriggerEnter(entered);
    EXPECT_EQ(runner().indexTarget, c.expected);
}

// Heading for 0 and entering 0 gives 1; heading for 2 and entering 2 wraps to 0. Touching waypoint
// 1 while heading for 0 leaves the index alone, and so does the right waypoint when the runner is
// held.
INSTANTIATE_TEST_SUITE_P(Circuit, WaypointAdvanceTest,
                         ::testing::Values(AdvanceCase{"NextWaypoint", 0, "way 0", false, 1},
                                           AdvanceCase{"LastWrapsToFirst", 2, "way 2", false, 0},
                                           AdvanceCase{"NotTheCurrentOne", 0, "way 1", false, 0},
                                           AdvanceCase{"AnotherCircuit", 0, "other", false, 0},
                                           AdvanceCase{"HeldRunner", 0, "way 0", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MentalRunnerTest, ASingleWaypointStaysTheDestination) {
    load(circuit("Solo", {{5, 0, 5}}) + "," +
         placed("CrowdRunner", "Lone", kRunnerAt, R"({"type": "MentalRunner", "_way": "@Solo"})"));
    hw.step();
    startPlay();
    auto& lone = get<MentalRunner>("Lone");
    // The point is looked up as "Lone Way0", the name the runner gave it, so the step above must
    // come first. With one waypoint the next index wraps straight back to 0.
    lone.OnTriggerEnter(colliderOf("Solo/Lone Way0"));
    EXPECT_EQ(lone.indexTarget, 0);
    hw.step();
    EXPECT_EQ(lone.agent->destination(), Vec3(5, 0, 5));
}

TEST_F(MentalRunnerTest, AHitBeforePlayStartsCountsAndKnocksDown) {
    loadRunner();
    // Play has not been started, yet the hit must count in full. All that is checked before the
    // next step happens inside this call.
    runner().OnTriggerEnter(shot());
    EXPECT_EQ(controller()._runninCounter, 1);
    EXPECT_EQ(controller()._bullCounter, 0);
    EXPECT_EQ(sounds(), 1);
    EXPECT_TRUE(runner().isDead);
    EXPECT_TRUE(runner().isStopedMe);
    EXPECT_FALSE(runner().agent->enabled());
    // The animation follows a frame later than the flags.
    hw.step();
    EXPECT_EQ(runner().animator->currentState(), "Dead");
}

TEST_F(MentalRunnerTest, BothPushesAreForcesAlongItsUpAndTheAttacksFacing) {
    // Gravity off and a known mass: one physics step shows the two pushes alone.
    loadRunner(R"(, "U_Force": 100, "f_Force": 50)", R"("mass": 2, "useGravity": false)");
    object("Shot").transform().setEulerAngles({0, 90, 0}); // the attack faces +x, the runner faces +z
    runner().OnTriggerEnter(shot());
    physicsFrame();
    // A force changes velocity by force x step / mass: (50, 100, 0) x 0.02 / 2.
    const Vec3 v = get<engine::Rigidbody>("Runner 3").velocity();
    // Fixes the kind of push as well as its size: applied as impulses, the same numbers would give
    // 25 and 50 instead of 0.5 and 1.
    EXPECT_NEAR(v.x, 0.5f, 0.02f);
    EXPECT_NEAR(v.y, 1.0f, 0.02f);
    EXPECT_NEAR(v.z, 0.0f, 0.02f);
}

TEST_F(MentalRunnerTest, ADownedRunnerHitAgainIsPushedButNotCountedAgain) {
    // Without the hit's spin: the spinning body's feet would rub the ground and take some of the push.
    loadRunner(R"(, "U_Force": 100, "f_Force": 0)",
               R"("mass": 2, "useGravity": false}, {"type": "Tumble", "spin": 0, "twist": 0)");
    runner().OnTriggerEnter(shot());
    physicsFrame();
    // Read before the second hit. One push gives about 100 x 0.02 / 2 = 1, and with no gravity or
    // spin a second equal push must double it.
    const float afterFirst = get<engine::Rigidbody>("Runner 3").velocity().y;
    runner().OnTriggerEnter(shot());
    physicsFrame();
    EXPECT_NEAR(get<engine::Rigidbody>("Runner 3").velocity().y, 2.0f * afterFirst, 0.02f) << "pushed again";
    EXPECT_EQ(controller()._runninCounter, 1);
    EXPECT_EQ(sounds(), 1);
}

TEST_F(MentalRunnerTest, OnDeadByNameKnocksDownWithoutAPush) {
    loadRunner(R"(, "U_Force": 100)", R"("useGravity": false)");
    // Sent as text, so this also pins the method's name. The upward force is set to 100 and
    // gravity is off, so any push at all would show in the velocity.
    object("Runner 3").SendMessage("OnDead");
    physicsFrame();
    EXPECT_TRUE(runner().isDead);
    EXPECT_EQ(controller()._runninCounter, 1);
    EXPECT_NEAR(glm::length(get<engine::Rigidbody>("Runner 3").velocity()), 0.0f, 1e-4f);
}

struct RevivalCase {
    const char* name;
    float bullDistance;
    bool lifeAgain;
    bool revives;
};

void PrintTo(const RevivalCase& c, std::ostream* os) {
    *os << c.name;
}

class RevivalTest : public MentalRunnerTest, public ::testing::WithParamInterface<RevivalCase> {};

TEST_P(RevivalTest, GetsUpOnlyOnceTheBullIsStrictlyFartherThan20) {
    const RevivalCase& c = GetParam();
    // Kinematic, so the runner lies exactly where it fell and the distance is exact.
    loadRunner("", R"("isKinematic": true)");
    // Knocks the runner down directly, before the bull is moved, so that the distance is measured
    // from where it lies.
    runner().OnDead();
    runner().lifeAgain = c.lifeAgain;
    bullAt(c.bullDistance);
    // Play has not started, so a runner that gets up stays where it is and the extra frames do not
    // change the distance.
    hw.step(3);
    EXPECT_EQ(!runner().isDead, c.revives);
    EXPECT_EQ(!runner().isStopedMe, c.revives);
    EXPECT_EQ(runner().agent->enabled(), c.revives);
    if (!c.lifeAgain) {
        EXPECT_FLOAT_EQ(runner().dist, c.bullDistance);
    }
}

INSTANTIATE_TEST_SUITE_P(Distance, RevivalTest,
                         ::testing::Values(RevivalCase{"Exactly20StaysDown", 20.0f, false, false},
                                           RevivalCase{"Beyond20Revives", 20.01f, false, true},
                                           RevivalCase{"LifeAgainKeepsItDown", 40.0f, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MentalRunnerTest, ARevivedRunnerKnockedDownAgainCountsAgain) {
    loadRunner();
    startPlay();
    runner().OnTriggerEnter(shot());
    hw.stepSeconds(3.0); // comes down first
    bullAt(25.0f);
    hw.step();
    // Needed for the count below: a runner still down would be pushed by the second hit but not
    // counted.
    ASSERT_FALSE(runner().isDead);
    runner().OnTriggerEnter(shot());
    EXPECT_EQ(controller()._runninCounter, 2);
    EXPECT_EQ(sounds(), 2);
}

TEST_F(MentalRunnerTest, RevivedDuringAPauseItCheersThenSprintsForTheWaypointItWasHeadingFor) {
    loadRunner(R"(, "indexTarget": 2)");
    startPlay();
    hw.step();
    runner().OnTriggerEnter(shot());
    hw.stepSeconds(3.0); // comes down first
    // Paused before the bull moves away, so the revival itself falls inside the pause.
    controller().BtnPause(true);
    bullAt(30.0f);
    hw.step();
    ASSERT_FALSE(runner().isDead);
    EXPECT_TRUE(runner().agent->enabled());
    EXPECT_EQ(runner().agent->destination(), waypoint(2).transform().position());
    // Getting up takes one frame and cheering starts in the next. The destination is already back
    // in the first of them.
    hw.step();
    EXPECT_EQ(runner().animator->currentState(), "IdleCheer");
    EXPECT_TRUE(runner().agent->isStopped());

    controller().BtnPause(false);
    hw.step();
    EXPECT_EQ(runner().animator->currentState(), "Sprint");
    EXPECT_FALSE(runner().agent->isStopped());
    EXPECT_EQ(runner().agent->destination(), waypoint(2).transform().position());
}

TEST_F(MentalRunnerTest, AHeldRunnerCheersThroughPlayAndRunsAfterItsFirstRevival) {
    loadRunner(R"(, "isStopedMe": true)");
    startPlay();
    hw.step(5);
    EXPECT_EQ(runner().animator->currentState(), "IdleCheer");
    EXPECT_TRUE(runner().agent->isStopped());
    // Height is left out of the comparison; only movement across the ground would mean that it
    // ran.
    const Vec3 at = runner().transform().position();
    EXPECT_NEAR(glm::distance(Vec3(at.x, 0, at.z), kRunnerAt), 0.0f, 1e-4f) << "it stays where it stands";

    runner().OnTriggerEnter(shot());
    bullAt(25.0f);
    // One frame to get up and one to start running. Getting up clears the hold set in the scene,
    // so the runner no longer waits.
    hw.step(2);
    EXPECT_FALSE(runner().isStopedMe);
    EXPECT_EQ(runner().animator->currentState(), "Sprint");
}

}
