/*
 * Steps a patrolling person frame by frame and checks how it idles (state 0), wanders (state 1) or
 * heads for a waypoint (state 2), and how the bull's distance changes its pace and its pauses.
 * Each scene has a waypoint container and a person who looks it up by name, and the bull is placed
 * before the first frame so that the first decision already sees it. With two or more waypoints
 * the person patrols them; with fewer it only wanders. Freezing works through the person's own
 * flag or through a static one shared by everybody.
 */
#include "behaviours/GlobalConditionC.h"
#include "crowd/NPCPatrollingC.h"
#include "tests/crowd/CrowdFixture.h"

#include <cmath>
#include <set>

namespace {

using engine::Vec3;

// The person starts at the origin, 6 units from the first point. The next two legs are 6 units
// each and the way back to the first is about 8.5.
const std::vector<Vec3> kRoute{{0, 0, 6}, {6, 0, 6}, {6, 0, 0}};
// 10 and 50 units from the start, on either side of the detect range of 35. The bull at 10 is
// still within 17 units at the far corner of the route.
constexpr Vec3 kBullInRange{0, 0, -10};
constexpr Vec3 kBullOutOfRange{0, 0, -50};

// Patrolling people from the game's template on the waypoint container "Route", who notice the bull
// within 35 units.
class PatrolTest : public CrowdTest {
protected:
    // `fields` continues the behaviour's JSON object and `extra` adds components after it, so both
    // must start with a comma unless they are empty.
    void loadPerson(const std::string& fields, const std::vector<Vec3>& route = kRoute,
                    const Vec3& bull = kBullOutOfRange, const std::string& extra = "") {
        load(circuit("Route", route) + "," + person("Walker", {0, 0, 0}, "Route", fields, extra));
        placeBull(bull);
        hw.step();
    }
    static std::string person(const std::string& name, const Vec3& at, const std::string& container,
                              const std::string& fields, const std::string& extra = "") {
        // The container is given as a plain name, not an "@" reference, so a name that matches
        // nothing still loads; that person has no waypoints and wanders.
        return placed("PatrolPerson", name, at,
                      R"({"type": "NPCPatrollingC", "DetectRange": 35, "GetNameWay": ")" + container + "\"" +
                          fields + "}" + extra);
    }
    NPCPatrollingC& walker() { return get<NPCPatrollingC>("Walker"); }
    engine::Animation& clips() { return get<engine::Animation>("Walker/PersonModel"); }
    // Compares addresses, not names, and gives the position among the container's children. Null
    // or an object from elsewhere gives -1.
    int routeIndex(const engine::GameObject* point) {
        const auto& children = object("Route").transform().children();
        for (std::size_t i = 0; i < children.size(); ++i)
            if (&children[i]->gameObject() == point) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(PatrolTest, TagsItselfAndTakesTheNamedContainersWaypoints) {
    loadPerson("");
    EXPECT_EQ(object("Walker").tag, "Enemy");
    ASSERT_EQ(walker().waypoints.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(routeIndex(walker().waypoints[i].get()), i);
    EXPECT_EQ(walker().PlayerC.get(), &object("Bull"));
}

TEST_F(PatrolTest, InOrderItVisits012012WithoutPausingWhileTheBullIsNear) {
    loadPerson(R"(, "fastspeed": 6)", kRoute, kBullInRange);
    std::vector<int> visits;
    int idleFrames = 0, longestIdle = 0;
    // The limit of 30 seconds is only a stop for a person that gets stuck. At 6 units a second the
    // seventh heading comes after about 38.5 units, or less than 7 seconds.
    for (int frame = 0; frame < 60 * 30 && visits.size() < 7; ++frame) {
        hw.step();
        const int at = routeIndex(walker().headToPoint.get());
        // Notes a waypoint when the person sets out for it, and once per trip, since the same
        // index in following frames is skipped.
        if (walker().state == 2 && (visits.empty() || visits.back() != at)) visits.push_back(at);
        idleFrames = walker().state == 0 ? idleFrames + 1 : 0;
        longestIdle = std::max(longestIdle, idleFrames);
    }
    EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    EXPECT_LE(longestIdle, 1) << "with the bull in range the next move starts in the frame after arriving";
    EXPECT_FLOAT_EQ(walker().speed, 6.0f);
}

struct WanderCase {
    const char* name;
    std::vector<Vec3> route;
    bool randomWaypoints;
};

void PrintTo(const WanderCase& c, std::ostream* os) {
    *os << c.name;
}

class WanderTest : public PatrolTest, public ::testing::WithParamInterface<WanderCase> {};

TEST_P(WanderTest, WithFewerThanTwoWaypointsItOnlyWandersOnWholeDegreeHeadings) {
    const WanderCase& c = GetParam();
    loadPerson(std::string(R"(, "fastspeed": 3, "randomWaypoints": )") +
                   (c.randomWaypoints ? "true" : "false"),
               c.route, kBullInRange);
    std::set<int> headings;
    // Remembers the state of the last frame, so that a heading is read once, in the frame where
    // idling turns into wandering.
    int previousState = walker().state;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        hw.step();
        // Checked in each of the 7200 frames, so even a brief trip to a waypoint ends the test.
        ASSERT_NE(walker().state, 2);
        ASSERT_FALSE(walker().headToPoint);
        if (walker().state == 1 && previousState == 0) {
            const float yaw = walker().transform().eulerAngles().y;
            const float whole = std::round(yaw);
            EXPECT_NEAR(yaw, whole, 1e-3f);
            // A yaw a hair under 360 rounds up to 360, which is the same heading as 0; the
            // remainder folds it back.
            headings.insert(static_cast<int>(whole) % 360);
        }
        previousState = walker().state;
    }
    // Two minutes hold about 24 wanders of five seconds with no pause between them. Some may
    // repeat a heading, so ten different ones is a loose demand.
    ASSERT_GE(headings.size(), 10u) << "a new random heading for each wander of five seconds";
    EXPECT_GE(*headings.begin(), 0);
    EXPECT_LE(*headings.rbegin(), 359);
}

// A single waypoint counts the same as none, whether the order is random or not.
INSTANTIATE_TEST_SUITE_P(Waypoints, WanderTest,
                         ::testing::Values(WanderCase{"None", {}, false},
                                           WanderCase{"OneRandom", {{3, 0, 3}}, true},
                                           WanderCase{"OneInOrder", {{3, 0, 3}}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RangeStep {
    float bullDistance;
    float speed, idleDuration, moveDuration;
    int ww;
};

TEST_F(PatrolTest, TheBullExactlyAtDetectRangeChangesNothing) {
    // Frozen, so the person stays where the distances are exact.
    loadPerson(R"(, "freeze": true, "minispeed": 2, "fastspeed": 6)", kRoute, {35, 0, 0});
    // The rows depend on their order, since each starts from the values the one before left. The
    // bull at exactly 35 appears three times with three different results, because at that
    // distance the person keeps what it had: first the defaults, then the values for in range,
    // then those for out of range. The load also places the bull at 35, so the defaults survive
    // until the first row.
    const RangeStep steps[] = {
        {35.0f, 4.0f, 2.0f, 3.0f, 0},  // the defaults stay
        {34.99f, 6.0f, 0.0f, 5.0f, 1}, // in range
        {35.0f, 6.0f, 0.0f, 5.0f, 1},  // as the frame before
        {35.01f, 2.0f, 3.5f, 5.0f, 0}, // out of range
        {35.0f, 2.0f, 3.5f, 5.0f, 0},
    };
    for (const RangeStep& s : steps) {
        // The person is frozen at the origin, so the x coordinate is the distance.
        placeBull({s.bullDistance, 0, 0});
        hw.step();
        EXPECT_FLOAT_EQ(walker().Dist, s.bullDistance);
        EXPECT_FLOAT_EQ(walker().speed, s.speed) << "bull at " << s.bullDistance;
        EXPECT_FLOAT_EQ(walker().idleDuration, s.idleDuration) << "bull at " << s.bullDistance;
        EXPECT_FLOAT_EQ(walker().moveDuration, s.moveDuration) << "bull at " << s.bullDistance;
        EXPECT_EQ(walker().ww, s.ww) << "bull at " << s.bullDistance;
    }
}

TEST_F(PatrolTest, HeadingForAWaypointItSwitchesFromWalkToRunInTheFrameTheBullComesInRange) {
    loadPerson(R"(, "minispeed": 1, "fastspeed": 5)", {{0, 0, 40}, {40, 0, 40}});
    // Just past the idle time, so the person has set out but, at speed 1 with 40 units to go, is
    // nowhere near arriving.
    hw.stepSeconds(3.6); // idles 3.5 s with the bull out of range
    ASSERT_EQ(walker().state, 2);
    EXPECT_TRUE(clips().IsPlaying("person/Walk"));
    EXPECT_FALSE(clips().IsPlaying("person/Run"));
    EXPECT_FLOAT_EQ(walker().speed, 1.0f);

    placeBull(kBullInRange);
    hw.step();
    // Walk is not checked yet, because the two clips overlap while one fades into the other.
    EXPECT_TRUE(clips().IsPlaying("person/Run"));
    EXPECT_FLOAT_EQ(walker().speed, 5.0f);
    hw.stepSeconds(0.3);
    EXPECT_FALSE(clips().IsPlaying("person/Walk")) << "faded out over 0.2 s";

    placeBull(kBullOutOfRange);
    hw.step();
    EXPECT_TRUE(clips().IsPlaying("person/Walk"));
    EXPECT_FLOAT_EQ(walker().speed, 1.0f);
}

struct ArrivalCase {
    const char* name;
    Vec3 waypoint;
    bool arrives;
};

void PrintTo(const ArrivalCase& c, std::ostream* os) {
    *os << c.name;
}

class ArrivalTest : public PatrolTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalTest, ArrivesWithinTwoTenthsMeasuredAcrossTheGround) {
    const ArrivalCase& c = GetParam();
    // Standing still (speed 0 in range) and never idling, it either arrives at once or never.
    loadPerson(R"(, "fastspeed": 0)", {c.waypoint, {30, 0, 30}}, kBullInRange);
    // At speed 0 the person stays at the origin, so the distance to the first point does not
    // change. Index 1 means that it arrived and turned to the second point, 30 units away on each
    // axis, which it cannot reach.
    hw.step(5);
    EXPECT_EQ(routeIndex(walker().headToPoint.get()), c.arrives ? 1 : 0);
    EXPECT_EQ(walker().state, 2);
}

// Height does not count: the point 5 units up is sqrt(0.1² + 0.1²), about 0.14, away across the
// ground. The float 0.2 is stored slightly above two tenths and must not count as arrived.
INSTANTIATE_TEST_SUITE_P(Distance, ArrivalTest,
                         ::testing::Values(ArrivalCase{"Within", {0.19f, 0, 0}, true},
                                           ArrivalCase{"FarAboveButWithin", {0.1f, 5, 0.1f}, true},
                                           ArrivalCase{"FloatTwoTenths", {0.2f, 0, 0}, false},
                                           ArrivalCase{"Beyond", {0.25f, 0, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PatrolTest, FreezeAllStopsEveryoneAtOnceUntilCleared) {
    // "Nowhere" names no container in the scene, so the second person wanders and both kinds of
    // movement are frozen in one test.
    load(circuit("Route", kRoute) + "," + person("Walker", {0, 0, 0}, "Route", R"(, "minispeed": 2)") + "," +
         person("Wanderer", {-10, 0, -10}, "Nowhere", R"(, "minispeed": 2)"));
    placeBull(kBullOutOfRange);
    // Longer than the 3.5 second pause, so both are on their first move.
    hw.stepSeconds(4.0);
    auto& walker = get<NPCPatrollingC>("Walker");
    auto& wanderer = get<NPCPatrollingC>("Wanderer");
    ASSERT_EQ(walker.state, 2);
    ASSERT_EQ(wanderer.state, 1);

    // A static flag, so one assignment reaches both people. It outlives the scene, so it has to be
    // cleared again further down.
    GlobalConditionC::freezeAll = true;
    hw.step();
    const Vec3 walkerAt = walker.transform().position(), wandererAt = wanderer.transform().position();
    hw.stepSeconds(2.0);
    for (auto* p : {&walker, &wanderer}) {
        EXPECT_EQ(p->state, 0);
        // The idle clock is held at zero during the freeze, so the frozen time does not count
        // towards the next pause.
        EXPECT_EQ(p->wait, 0.0f);
    }
    EXPECT_EQ(walker.transform().position(), walkerAt);
    EXPECT_EQ(wanderer.transform().position(), wandererAt);

    GlobalConditionC::freezeAll = false;
    // The full pause starts over when the flag clears: at 3.4 seconds the person still idles, at
    // 3.6 it is moving.
    hw.stepSeconds(3.4);
    EXPECT_EQ(walker.state, 0) << "idles its 3.5 s first";
    hw.stepSeconds(0.2);
    EXPECT_EQ(walker.state, 2);
    EXPECT_EQ(wanderer.state, 1);
}

TEST_F(PatrolTest, ItsOwnFreezeHoldsItIdle) {
    // Unfrozen, a person this close to the bull would not pause and would cover about 10 units in
    // the two seconds.
    loadPerson(R"(, "freeze": true, "fastspeed": 5)", kRoute, kBullInRange);
    hw.stepSeconds(2.0);
    EXPECT_EQ(walker().state, 0);
    EXPECT_EQ(walker().transform().position(), Vec3(0, 0, 0));
}

struct AnimatorCase {
    const char* name;
    std::vector<Vec3> route;
};

void PrintTo(const AnimatorCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimatorDrivenTest : public PatrolTest, public ::testing::WithParamInterface<AnimatorCase> {};

TEST_P(AnimatorDrivenTest, WithUseAnimatorRunIsTrueExactlyWhileMoving) {
    // The animator sits on the person's own object, which then is the main model too.
    loadPerson(
        R"(, "useAnimator": true, "fastspeed": 4, "mainModel": "@Walker")", GetParam().route, kBullInRange,
        R"(, {"type": "Animator", "controller": "asset:PersonController", "avatarRoot": "@Walker/PersonModel"})");
    ASSERT_TRUE(walker().animator);
    int movingFrames = 0, idleFrames = 0;
    // Twelve seconds in range hold several moves, with pauses so short that only a check in each
    // frame catches them.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        hw.step();
        const bool moving = walker().state != 0;
        ASSERT_EQ(walker().animator->GetBool("run"), moving) << "frame " << frame;
        (moving ? movingFrames : idleFrames) += 1;
    }
    // Without both kinds of frame the comparison in the loop would prove only half of the rule.
    EXPECT_GT(movingFrames, 0);
    EXPECT_GT(idleFrames, 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, AnimatorDrivenTest,
                         ::testing::Values(AnimatorCase{"Wander", {}}, AnimatorCase{"InOrder", kRoute}),
                         [](const auto& info) { return std::string(info.param.name); });

}
