/*
 * Drives one flag runner through its cycle: it runs to a waypoint, waits there facing the bull,
 * flips on towards the next waypoint when the bull comes close, is knocked down, and gets up once
 * the bull is far off. Tests load the runner through loadFlagger, then place the bull and call the
 * trigger callbacks by hand, so arrivals and hits fall on a known frame. Outcomes are read from
 * the runner's public fields and from its agent, animator and body. Saved preferences have to be
 * set before loadFlagger, because the runner has taken them by the time it returns.
 */
#include "crowd/RunEnemy.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "tests/crowd/CrowdFixture.h"

namespace {

using engine::Vec3;

// The order matters: these become P0, P1 and P2, loadFlagger lists them as Targets in the same
// order, and the tests compare agent destinations with entries of this list.
const std::vector<Vec3> kCourse{{-8, 0, 0}, {0, 0, 0}, {8, 0, 0}};

// One flag runner, "Flagger", on the three-waypoint course "Course", standing at waypoint 1 (where
// its first run takes it); the bull waits 8 units away.
class RunEnemyTest : public CrowdTest {
protected:
    // Both arguments are spliced into the scene's JSON. The fields land inside the RunEnemy
    // component and so must begin with a comma; the body text replaces the Rigidbody's settings
    // and may close that component and open another. The default body is kinematic, so pushes do
    // not move it and distances to the bull stay as set.
    void loadFlagger(const std::string& fields = "", const std::string& body = R"("isKinematic": true)") {
        load(circuit("Course", kCourse) + "," +
             placed("FlagRunner", "Flagger", kCourse[1],
                    R"({"type": "RunEnemy", "Targets": ["@Course/P0", "@Course/P1", "@Course/P2"])" + fields +
                        R"(}, {"type": "Rigidbody", )" + body + "}"));
        // The first frame moves the runner's index on by one, from 0 to 1 by default, and gives
        // the agent its destination. A test that sets "indexTarget" therefore sees that value plus
        // one afterwards.
        hw.step();
    }
    RunEnemy& flagger() { return get<RunEnemy>("Flagger"); }
    // Looked up by child position, not by name, because the waypoints are called "Flagger P0" and
    // so on once the runner has started.
    engine::GameObject& waypoint(int i) { return object("Course").transform().children()[i]->gameObject(); }
    engine::Collider& waypointCollider(int i) { return *waypoint(i).GetComponent<engine::Collider>(); }
    engine::Rigidbody& body() { return get<engine::Rigidbody>("Flagger"); }
    int sounds() { return get<engine::AudioSource>("Flagger").playCount(); }
    // Arrives at the current waypoint and waits there, as the physics step reports it.
    void arrive() {
        // The index is read at the time of the call, so after a flip from waypoint 1 this reports
        // arrival at waypoint 2.
        engine::Collider& current = waypointCollider(flagger().indexTarget);
        flagger().OnTriggerEnter(current);
        flagger().OnTriggerStay(current);
    }
    // Measured from where the runner stands now and along z, across the course. Call it again
    // after the runner has moved.
    void bullAt(float distance) { placeBull(flagger().transform().position() + Vec3(0, 0, distance)); }
};

TEST_F(RunEnemyTest, FirstRunsToTheWaypointAfterItsStartIndex) {
    // Saved under the key the runner reads, and before loading; a value stored later would not be
    // the one checked below.
    hw.prefs().SetFloat("f_Force", 7.5f);
    loadFlagger();
    EXPECT_EQ(flagger().indexTarget, 1);
    EXPECT_EQ(flagger().agent->destination(), kCourse[1]);
    EXPECT_EQ(flagger().animator->currentState(), "Sprint");
    EXPECT_FLOAT_EQ(flagger().f_Force, 7.5f);
    EXPECT_EQ(waypoint(0).name, "Flagger P0");
    EXPECT_EQ(waypoint(2).name, "Flagger P2");
    EXPECT_EQ(flagger().Player.get(), &object("Bull"));
    for (const auto* bone : {&flagger().LeftUpperArm, &flagger().LeftLowerArm, &flagger().Leftarm,
                             &flagger().RightupperArm, &flagger().RightLowerArm, &flagger().arm})
        EXPECT_TRUE(*bone);
    EXPECT_EQ(flagger().RightupperArm->name, "RightUpperArm");
    EXPECT_EQ(flagger().arm->name, "RightHand");
    EXPECT_EQ(flagger().Leftarm->name, "LeftHand");
}

TEST_F(RunEnemyTest, WaitsAtItsWaypointFacingTheBullWithItsFlagOut) {
    loadFlagger();
    EXPECT_FALSE(flagger().Flag->activeSelf());
    arrive();
    EXPECT_TRUE(flagger().watchNowPlayer);
    EXPECT_TRUE(flagger().reachdPoint);
    // The runner stands at the origin, so a bull at x = 30 lies in direction (1, 0, 0), and it is
    // much too far away to set off a flip. The dot product below is the cosine of the angle left
    // between them.
    placeBull({30, 0, 0});
    hw.step();
    EXPECT_EQ(flagger().animator->currentState(), "IdleCheer");
    EXPECT_TRUE(flagger().Flag->activeSelf());
    EXPECT_NEAR(glm::dot(flagger().transform().forward(), Vec3(1, 0, 0)), 1.0f, 1e-4f);

    // Neither a stay at waypoint 0, which is not the current one, nor leaving waypoint 1, which
    // is, may clear the wait.
    flagger().OnTriggerStay(waypointCollider(0));
    flagger().OnTriggerExit(waypointCollider(1));
    EXPECT_TRUE(flagger().watchNowPlayer) << "leaving a waypoint does not end the wait";
}

TEST_F(RunEnemyTest, TheArmsTakeThePoseOverTheAnimationWhileWaiting) {
    loadFlagger(R"(, "Offset": [10, 20, 30])");
    arrive();
    hw.step();
    // Multiplied on the right of the reference's rotation below, so the offset turns about the
    // reference's own axes and not the world's.
    const engine::Quat offset = engine::eulerDegrees({10, 20, 30});
    // Each pair holds the animated bone first and the reference object it must follow second, as
    // pointers to members so that one loop checks both arms.
    const std::pair<engine::Ref<engine::GameObject> RunEnemy::*, engine::Ref<engine::GameObject> RunEnemy::*>
        pairs[] = {{&RunEnemy::RightupperArm, &RunEnemy::uperarm},
                   {&RunEnemy::RightLowerArm, &RunEnemy::lowrarmObject},
                   {&RunEnemy::arm, &RunEnemy::armObject},
                   {&RunEnemy::LeftUpperArm, &RunEnemy::Luperarm},
                   {&RunEnemy::LeftLowerArm, &RunEnemy::LlowrarmObject},
                   {&RunEnemy::Leftarm, &RunEnemy::LarmObject}};
    // Every bone, children included, ends the frame at its reference's rotation with the offset.
    for (const auto& [bone, pose] : pairs) {
        // World rotations are compared on purpose: turning an upper arm after its hand would carry
        // the hand away from its pose, and local rotations would not show it.
        const engine::Quat expected = (flagger().*pose)->transform().rotation() * offset;
        const engine::Quat actual = (flagger().*bone)->transform().rotation();
        // A quaternion and its negative are the same rotation, so a dot product of 1 or -1 is a
        // match.
        EXPECT_NEAR(std::abs(glm::dot(expected, actual)), 1.0f, 1e-4f) << (flagger().*bone)->name;
    }
}

struct FlipCase {
    const char* name;
    float bullDistance;
    bool reached;
    bool down;
    bool flips;
};

// GoogleTest finds this by argument type and prints the case's name on a failure instead of the
// struct's raw bytes.
void PrintTo(const FlipCase& c, std::ostream* os) {
    *os << c.name;
}

class FlipTest : public RunEnemyTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(FlipTest, FlipsOnlyFromItsWaypointWithTheBullCloserThan4) {
    const FlipCase& c = GetParam();
    loadFlagger();
    if (c.reached) arrive();
    if (c.down) flagger().OnDead();
    bullAt(c.bullDistance);
    hw.step();
    // The index moves on in the same frame as the flip, while the agent's new destination follows
    // later. A runner that does not flip keeps index 1 and its gravity.
    EXPECT_EQ(flagger().indexTarget, c.flips ? 2 : 1);
    EXPECT_EQ(flagger()._adNext, c.flips ? 1.0f : 0.0f);
    EXPECT_EQ(!body().useGravity, c.flips);
    if (c.flips) {
        EXPECT_EQ(flagger().animator->currentState(), "Back Flip");
        EXPECT_FALSE(flagger().watchNowPlayer);
        EXPECT_FALSE(flagger().reachdPoint);
    }
}

// The limit is strict: at 4.0 the runner waits, at 3.99 it flips. The last two cases put the bull
// at 1, well inside the limit, so only the missing arrival or the knockdown can hold the flip
// back.
INSTANTIATE_TEST_SUITE_P(Bull, FlipTest,
                         ::testing::Values(FlipCase{"Exactly4", 4.0f, true, false, false},
                                           FlipCase{"Closer", 3.99f, true, false, true},
                                           FlipCase{"NeverReachedItsWaypoint", 1.0f, false, false, false},
                                           FlipCase{"Down", 1.0f, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunEnemyTest, AFlipHeadsOnAfterASecondAndGravityReturnsAfterOneAndAHalf) {
    loadFlagger();
    arrive();
    bullAt(2.0f);
    hw.step();
    ASSERT_EQ(flagger().indexTarget, 2);
    // With the bull 40 away no second flip can start and add delayed calls of its own to the ones
    // being timed.
    placeBull({0, 0, 40});
    // The checks fall on either side of both delays: 0.9 s and 1.1 s around the new heading at 1
    // s, then 1.6 s, just past the return of gravity at 1.5 s.
    hw.stepSeconds(0.9);
    EXPECT_EQ(flagger().agent->destination(), kCourse[1]) << "not yet";
    hw.stepSeconds(0.2);
    EXPECT_EQ(flagger().agent->destination(), kCourse[2]);
    EXPECT_FALSE(body().useGravity);
    hw.stepSeconds(0.5);
    EXPECT_TRUE(body().useGravity);
    EXPECT_FALSE(flagger().isJumpd) << "set as gravity returns, cleared at once while standing";
}

TEST_F(RunEnemyTest, TheFlipAfterTheLastWaypointHeadsForTheFirst) {
    // Starting at 1, the first run goes to waypoint 2, the last of three. The flip's advance would
    // give 3, which has no waypoint, so it wraps to 0.
    loadFlagger(R"(, "indexTarget": 1)");
    ASSERT_EQ(flagger().indexTarget, 2);
    arrive();
    bullAt(1.0f);
    hw.step();
    EXPECT_EQ(flagger().indexTarget, 0);
    hw.stepSeconds(1.1);
    EXPECT_EQ(flagger().agent->destination(), kCourse[0]);
}

TEST_F(RunEnemyTest, AtTheNextWaypointTheFlipRepeatsWithoutAdvancingUntilItLeaves) {
    loadFlagger();
    arrive();
    bullAt(1.0f);
    hw.step();
    ASSERT_EQ(flagger().indexTarget, 2);
    // Arrives at waypoint 2 with the advance still marked, the bull following it.
    arrive();
    // Counted after the first flip, whose calls are still waiting. The three frames below are far
    // too short for them to come due, so the count can only grow.
    const std::size_t pending = hw.world().scheduler().pendingInvokes();
    bullAt(1.0f);
    hw.step(3);
    EXPECT_EQ(flagger().indexTarget, 2);
    EXPECT_EQ(flagger().animator->currentState(), "Back Flip");
    EXPECT_EQ(hw.world().scheduler().pendingInvokes(), pending + 3) << "each frame's push schedules its own";

    // Leaving the current waypoint clears the advance mark, which is what held the index at 2. The
    // following flip may then advance, from 2 round to 0.
    flagger().OnTriggerExit(waypointCollider(2));
    EXPECT_EQ(flagger()._adNext, 0.0f);
    hw.step();
    EXPECT_EQ(flagger().indexTarget, 0) << "the reach mark stayed, so the next flip advances";
}

TEST_F(RunEnemyTest, LeavingAnotherWaypointKeepsTheAdvanceMark) {
    loadFlagger();
    arrive();
    bullAt(1.0f);
    hw.step();
    flagger().OnTriggerExit(waypointCollider(1));
    EXPECT_EQ(flagger()._adNext, 1.0f) << "waypoint 1 is no longer the current one";
}

TEST_F(RunEnemyTest, AHitDuringAFlipCountsOnceAndItStaysDownWhenGravityReturns) {
    loadFlagger();
    arrive();
    bullAt(2.0f);
    hw.step();
    flagger().OnTriggerEnter(shot());
    EXPECT_EQ(controller()._bullCounter, 1);
    EXPECT_EQ(controller()._runninCounter, 0);
    EXPECT_TRUE(flagger().isDead);
    EXPECT_FALSE(flagger().agent->enabled());
    // By now the flip's delayed heading has come due and been ignored, as the unchanged
    // destination shows below. The further 0.6 s makes 1.6 s in all, past the 1.5 s at which
    // gravity returns.
    hw.stepSeconds(1.0);
    EXPECT_FALSE(body().useGravity) << "gravity waits for its delayed call";
    hw.stepSeconds(0.6);
    EXPECT_TRUE(body().useGravity);
    EXPECT_TRUE(flagger().isJumpd) << "a downed runner keeps it until revived";
    EXPECT_TRUE(flagger().isDead);
    EXPECT_EQ(flagger().agent->destination(), kCourse[1]) << "heads nowhere while down";
    EXPECT_EQ(controller()._bullCounter, 1);
    EXPECT_EQ(sounds(), 1);
}

TEST_F(RunEnemyTest, ADownedRunnerHitAgainIsPushedButNotCountedAgain) {
    // With no forward force only U_Force acts: 100 x 0.02 s / mass 2 adds 1 unit per second
    // upwards for each hit. Gravity is off, so nothing takes it away and two hits must give twice
    // the speed of one.
    hw.prefs().SetFloat("f_Force", 0.0f);
    // Without the hit's spin: the spinning body's feet would rub the ground and take some of the push.
    loadFlagger(R"(, "U_Force": 100)",
                R"("mass": 2, "useGravity": false}, {"type": "Tumble", "spin": 0, "twist": 0)");
    flagger().OnTriggerEnter(shot());
    physicsFrame();
    const float afterFirst = body().velocity().y;
    flagger().OnTriggerEnter(shot());
    physicsFrame();
    EXPECT_NEAR(body().velocity().y, 2.0f * afterFirst, 0.02f);
    EXPECT_EQ(controller()._bullCounter, 1);
    EXPECT_EQ(sounds(), 1);
}

struct FlipPushCase {
    const char* name;
    bool stored;
    float savedForce;
    float forwardVelocity;
};

void PrintTo(const FlipPushCase& c, std::ostream* os) {
    *os << c.name;
}

class KnockdownPushTest : public RunEnemyTest, public ::testing::WithParamInterface<FlipPushCase> {};

TEST_P(KnockdownPushTest, TheForwardPushIsTheSavedForce) {
    const FlipPushCase& c = GetParam();
    if (c.stored) hw.prefs().SetFloat("f_Force", c.savedForce);
    loadFlagger(R"(, "U_Force": 100)", R"("mass": 2, "useGravity": false)");
    // Turned by 90 degrees about y, the shot's forward is +x, which keeps the forward push apart
    // from the upward one on y.
    object("Shot").transform().setEulerAngles({0, 90, 0});
    flagger().OnTriggerEnter(shot());
    physicsFrame();
    // force x 0.02 s / 2
    EXPECT_NEAR(body().velocity().x, c.forwardVelocity, 0.02f);
    EXPECT_NEAR(body().velocity().y, 1.0f, 0.02f);
}

// The saved 150 gives 150 x 0.02 / 2 = 1.5 along x. With nothing saved the forward force counts as
// 0, while the upward speed of 1 from U_Force stays the same.
INSTANTIATE_TEST_SUITE_P(Saved, KnockdownPushTest,
                         ::testing::Values(FlipPushCase{"Missing", false, 0.0f, 0.0f},
                                           FlipPushCase{"Stored", true, 150.0f, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FlagRevivalCase {
    const char* name;
    float bullDistance;
    bool revives;
};

void PrintTo(const FlagRevivalCase& c, std::ostream* os) {
    *os << c.name;
}

class FlagRevivalTest : public RunEnemyTest, public ::testing::WithParamInterface<FlagRevivalCase> {};

TEST_P(FlagRevivalTest, GetsUpOnlyBeyond20AndSprintsForItsCurrentWaypoint) {
    const FlagRevivalCase& c = GetParam();
    // Starting at -1 makes waypoint 0 the current one after the first frame. Finding it as the
    // destination afterwards shows that getting up does not advance the index.
    loadFlagger(R"(, "indexTarget": -1)");
    flagger().OnDead();
    bullAt(c.bullDistance);
    hw.step();
    EXPECT_EQ(!flagger().isDead, c.revives);
    if (!c.revives) {
        // While down, the runner keeps the measured distance in dist; getting up sets it back to
        // 0. Exactly 20 is still too near.
        EXPECT_FLOAT_EQ(flagger().dist, c.bullDistance);
        return;
    }
    EXPECT_TRUE(flagger().agent->enabled());
    EXPECT_EQ(flagger().agent->destination(), kCourse[0]);
    EXPECT_EQ(flagger().dist, 0.0f);
    hw.step();
    EXPECT_EQ(flagger().animator->currentState(), "Sprint");
}

INSTANTIATE_TEST_SUITE_P(Distance, FlagRevivalTest,
                         ::testing::Values(FlagRevivalCase{"Exactly20", 20.0f, false},
                                           FlagRevivalCase{"Beyond20", 20.01f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunEnemyTest, RunsItsCourseWhetherOrNotPlayHasStarted) {
    loadFlagger();
    // Guards the premise: nothing here has started play, yet the runner must still run, arrive and
    // flip.
    ASSERT_FALSE(controller().isStartGame);
    EXPECT_FALSE(flagger().agent->isStopped());
    arrive();
    bullAt(1.0f);
    hw.step();
    EXPECT_EQ(flagger().indexTarget, 2);
}

}
