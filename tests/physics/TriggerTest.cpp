/*
 * Checks what triggers report as things enter, stay in and leave them. Most tests push a ball
 * through a box gate or move an object step by step, then compare the logs kept on both objects
 * with the exact list of enters and exits. Parameterised tables vary how an overlap ends, what
 * kind of object moves and which shapes meet. Reports reach the logs during a step, so a change
 * made by a test shows only after the next one.
 */
#include "tests/physics/PhysicsFixture.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"

using engine::Vec3;
using Lines = std::vector<std::string>;

namespace {

// A trigger box two units wide at x = 0 and a ball pushed through it along x at 5 units a second.
class TriggerTest : public PhysicsTest {
protected:
    TriggerTest()
        : gate(box("Gate", Vec3(0, 5, 0), Vec3(2, 2, 2), true)),
          ball(PhysicsTest::ball("Ball", Vec3(-3, 5, 0), 0.5f, false)) {
        // A force of 5 / kStep acting for one step on mass 1 adds a velocity of 5 / kStep * kStep
        // = 5.
        ball.AddForce(Vec3(5 / kStep, 0, 0)); // mass 1, for the first step
    }
    // Steps until the ball is well inside the gate.
    void flyIn() {
        // Contact begins near x = -1.5, where the ball's surface meets the gate's face at -1, so
        // at x = 0 the enter has long been delivered. Nothing bounds the loop but the ball's own
        // motion along +x.
        while (at(ball).x < 0.0f)
            steps(1);
        steps(1);
    }
    engine::BoxCollider& gate;
    engine::Rigidbody& ball;
};

TEST_F(TriggerTest, PassingThroughGivesOneEnterStaysAndOneExit) {
    // In two seconds the ball goes from x = -3 to 7, well past the far end of the overlap at 1.5.
    seconds(2);
    EXPECT_EQ(log(gate).changes(), (Lines{"enter Ball", "exit Ball"}));
    EXPECT_EQ(log(ball).changes(), (Lines{"enter Gate", "exit Gate"})) << "both sides are told";
    // Inside from x = -1.5 to 1.5 (surfaces touching excluded): three units at 5 per second.
    EXPECT_NEAR(log(gate).count("stay Ball"), 3.0f / 5.0f / kStep, 2.0f);
    // Each stay is told to both sides, so the counts agree exactly even though the number itself
    // is only known to within a step or two.
    EXPECT_EQ(log(gate).count("stay Ball"), log(ball).count("stay Gate"));
    // The stays lie between the enter and the exit.
    const Lines& lines = log(gate).lines;
    EXPECT_EQ(lines.front(), "enter Ball");
    // The first line after the enter that is not a stay must be the exit, which rules out anything
    // else in between.
    EXPECT_EQ(*std::find_if(lines.begin() + 1, lines.end(), [](auto& l) { return l != "stay Ball"; }),
              "exit Ball");
    EXPECT_NEAR(at(ball).x, -3.0f + 5.0f * 2.0f, 0.01f) << "a trigger does not slow what passes";
    EXPECT_NEAR(ball.velocity().x, 5.0f, 1e-4f);
}

TEST_F(TriggerTest, OverlapIsExactNotByBoundingBox) {
    // Turned 45 degrees about y, the gate is a diamond |x| + |z| <= 1.41 whose bounding box is square.
    // A ball of radius 0.5 at (1.1, 1.1) sits in that box's corner, 0.56 from the diamond's face.
    gate.transform().localRotation = engine::eulerDegrees(Vec3(0, 45, 0));
    // The fixture's ball would otherwise cross the gate and put its own lines into the log that
    // the probe is judged by.
    ball.transform().localPosition = Vec3(-3, 50, 0); // flies by far above
    engine::Rigidbody& probe = PhysicsTest::ball("Probe", Vec3(1.1f, 5, 1.1f), 0.5f, false);
    seconds(1);
    // The streamed text is evaluated only when the expectation fails, and then there is a first
    // line to read.
    EXPECT_TRUE(log(gate).lines.empty()) << log(gate).lines.front();
    probe.transform().localPosition = Vec3(1.068f, 5, 1.068f); // a hair (0.01) from the face
    steps(2);
    EXPECT_TRUE(log(gate).lines.empty()) << log(gate).lines.front();
    // Face distance here is (0.9 + 0.9 - 1.414) / 1.414 = 0.27, less than the radius of 0.5. At
    // 1.068 the same sum gives 0.51, just more than the radius, hence no enter before.
    probe.transform().localPosition = Vec3(0.9f, 5, 0.9f); // its middle 0.27 from the face: inside
    steps(2);
    EXPECT_EQ(log(gate).changes(), (Lines{"enter Probe"}));
}

struct LeaveCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; they get the world and
    // both components as arguments.
    void (*leave)(engine::World&, engine::Component& ball, engine::Component& gate);
    // Told expects the exit in the ball's log and Silent expects it to be missing. Gone means that
    // the log went away with its object, so the test does not look at it.
    enum { Told, Silent, Gone } ballSide; // what the ball's own behaviours hear of it
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeavingTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTest, EndsTheOverlapWithOneExit) {
    flyIn();
    // The exit below proves something only if the overlap had really begun.
    ASSERT_EQ(log(gate).changes(), (Lines{"enter Ball"}));
    GetParam().leave(world(), ball, gate);
    steps(1); // removal of destroyed objects happens at the end of a frame
    EXPECT_EQ(log(gate).changes(), (Lines{"enter Ball", "exit Ball"}));
    if (GetParam().ballSide == LeaveCase::Told) {
        EXPECT_EQ(log(ball).changes(), (Lines{"enter Gate", "exit Gate"}));
    } else if (GetParam().ballSide == LeaveCase::Silent) {
        EXPECT_EQ(log(ball).changes(), (Lines{"enter Gate"}))
            << "an inactive object's behaviours hear nothing";
    }
    // The count is taken after the exit; twenty more steps must leave it unchanged, since a pair
    // that has ended gives no more stays.
    const auto stays = log(gate).count("stay Ball");
    steps(20);
    EXPECT_EQ(log(gate).changes(), (Lines{"enter Ball", "exit Ball"})) << "no second exit";
    EXPECT_EQ(log(gate).count("stay Ball"), stays);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTest,
    ::testing::Values(LeaveCase{"ColliderDisabled",
                                [](engine::World&, engine::Component& b, engine::Component&) {
                                    b.gameObject().GetComponent<engine::SphereCollider>()->setEnabled(false);
                                },
                                LeaveCase::Told},
                      LeaveCase{"ObjectDeactivated",
                                [](engine::World&, engine::Component& b, engine::Component&) {
                                    // The gate still hears the exit, although the ball's own
                                    // components no longer do.
                                    b.gameObject().SetActive(false);
                                },
                                LeaveCase::Silent},
                      LeaveCase{"ObjectDestroyed",
                                [](engine::World& w, engine::Component& b, engine::Component&) {
                                    w.Destroy(b.gameObject());
                                },
                                LeaveCase::Gone},
                      LeaveCase{"BodyDisabled",
                                // Its collider stays, but as a static one: a static trigger does not see it.
                                [](engine::World&, engine::Component& b, engine::Component&) {
                                    b.setEnabled(false);
                                },
                                LeaveCase::Told}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, DisablingTheTriggerTellsTheOtherSide) {
    flyIn();
    // Only the collider is switched off. The gate's object and its log stay active, which is why
    // the gate too is told of the exit.
    gate.setEnabled(false);
    EXPECT_EQ(log(ball).changes(), (Lines{"enter Gate"})) << "the exit waits for the next delivery point";
    steps(1);
    EXPECT_EQ(log(ball).changes(), (Lines{"enter Gate", "exit Gate"}));
    EXPECT_EQ(log(gate).changes(), (Lines{"enter Ball", "exit Ball"})) << "its object is still active";
    // Ending the overlap forgot the pair, so switching the collider back on counts as a fresh
    // entry although the ball never left the space.
    gate.setEnabled(true);
    steps(1);
    EXPECT_EQ(log(ball).changes(), (Lines{"enter Gate", "exit Gate", "enter Gate"}))
        << "still inside: a new enter";
}

TEST_F(TriggerTest, DisabledBehavioursAreNotTold) {
    // Switches off the listener and not the collider: the overlap goes on being tracked, and the
    // ball's side is told as usual.
    log(gate).setEnabled(false);
    seconds(2);
    EXPECT_TRUE(log(gate).lines.empty());
    EXPECT_EQ(log(ball).changes(), (Lines{"enter Gate", "exit Gate"}));
}

TEST_F(TriggerTest, ReportsFollowTheOrderTheCollidersWereCreated) {
    // Three more gates along the ball's path, all entered in the same step, made in reverse order.
    ball.transform().localPosition = Vec3(-20, 5, 0);
    std::vector<engine::BoxCollider*> gates;
    for (int i = 3; i >= 1; --i)
        gates.push_back(&box("G" + std::to_string(i), Vec3(-10, 5, i * 0.1f), Vec3(2, 2, 2), true));
    seconds(2);
    const Lines& lines = log(ball).lines;
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ((Lines(lines.begin(), lines.begin() + 3)), (Lines{"enter G3", "enter G2", "enter G1"}));
}

// What setUp adds decides the kind of mover; moveBy then has to shift it by dx along x, once
// before each step.
struct MoverCase {
    const char* name;
    void (*setUp)(engine::GameObject& mover);
    void (*moveBy)(engine::GameObject& mover, float dx);
};

void PrintTo(const MoverCase& c, std::ostream* os) {
    *os << c.name;
}

class StaticTriggerTest : public PhysicsTest, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(StaticTriggerTest, SeesEveryKindOfMovingThing) {
    engine::BoxCollider& gate = box("Gate", Vec3(0, 1, 0), Vec3(2, 2, 2), true);
    box("Wall", Vec3(0, 1, 0.9f), Vec3(0.2f, 2, 0.2f)); // static, inside the gate: never reported
    engine::GameObject& mover = object("Mover", Vec3(-4, 1, 0));
    // Added before the mover's collider and body, and read back at the end to check the other
    // side's reports.
    mover.AddComponent<ContactLog>();
    GetParam().setUp(mover);
    // Eighty moves of 0.1 take the mover from x = -4 to 4, right through the gate, which spans -1
    // to 1.
    for (int i = 0; i < 80; ++i) {
        GetParam().moveBy(mover, 0.1f);
        steps(1);
    }
    EXPECT_EQ(log(gate).changes(), (Lines{"enter Mover", "exit Mover"}));
    EXPECT_EQ(log(*mover.GetComponent<ContactLog>()).changes(), (Lines{"enter Gate", "exit Gate"}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StaticTriggerTest,
    ::testing::Values(MoverCase{"KinematicBody",
                                [](engine::GameObject& m) {
                                    m.AddComponent<engine::CapsuleCollider>();
                                    m.AddComponent<engine::Rigidbody>().isKinematic = true;
                                },
                                [](engine::GameObject& m, float dx) { m.transform().localPosition.x += dx; }},
                      MoverCase{"DynamicBody",
                                [](engine::GameObject& m) {
                                    m.AddComponent<engine::CapsuleCollider>();
                                    m.AddComponent<engine::Rigidbody>().useGravity = false;
                                },
                                [](engine::GameObject& m, float dx) {
                                    // A dynamic body is moved by its velocity: 0.1 / 0.02 is 5
                                    // units a second, which covers the same 0.1 in a step of 0.02
                                    // seconds.
                                    m.GetComponent<engine::Rigidbody>()->setVelocity(
                                        Vec3(dx / 0.02f, 0, 0)); // per step
                                }},
                      MoverCase{"KinematicTrigger",
                                [](engine::GameObject& m) {
                                    // The mover's only collider is itself a trigger, so this case
                                    // shows that two triggers report each other.
                                    m.AddComponent<engine::SphereCollider>().isTrigger = true;
                                    m.AddComponent<engine::Rigidbody>().isKinematic = true;
                                },
                                [](engine::GameObject& m, float dx) { m.transform().localPosition.x += dx; }},
                      MoverCase{"CharacterController",
                                [](engine::GameObject& m) {
                                    m.transform().localPosition.y = 0.0f;
                                    m.AddComponent<engine::CharacterController>().height = 1.8f;
                                },
                                [](engine::GameObject& m, float dx) {
                                    // Takes the displacement itself and not a velocity, so dx is
                                    // passed on unchanged.
                                    m.GetComponent<engine::CharacterController>()->Move(Vec3(dx, 0, 0));
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// Every pair of convex shapes a trigger can meet: the overlap starts exactly where the surfaces meet
// (a hair apart is nothing, a hair in is an enter), lasts while one stands deep inside the other, and
// ends once they part. Each shape reaches `half` along x from its middle.
enum class Kind { Box, Sphere, Capsule };

// Adds a collider that reaches `half` to either side along x. The box has to double it, because
// its size is a full width; sphere and capsule take it as their radius, which holds for a capsule
// as long as its axis does not lie along x.
engine::Collider& addShape(engine::GameObject& o, Kind kind, float half) {
    switch (kind) {
    case Kind::Box: {
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.size = Vec3(2 * half, 1.5f, 1.5f);
        return box;
    }
    case Kind::Sphere: {
        auto& sphere = o.AddComponent<engine::SphereCollider>();
        sphere.radius = half;
        return sphere;
    }
    case Kind::Capsule: {
        auto& capsule = o.AddComponent<engine::CapsuleCollider>();
        capsule.radius = half;
        return capsule;
    }
    }
    // Reached only by a value outside the enumerators, as each case returns.
    throw std::logic_error("no such kind");
}

struct ShapePair {
    const char* name;
    Kind trigger;
    Kind other;
};

void PrintTo(const ShapePair& c, std::ostream* os) {
    *os << c.name;
}

class TriggerShapesTest : public PhysicsTest, public ::testing::WithParamInterface<ShapePair> {};

TEST_P(TriggerShapesTest, OverlapStartsAtTheSurfacesAndLastsDeepInside) {
    // The surfaces meet when the middles are 1.0 + 0.4 = 1.4 apart, so the path's offsets from
    // kTouch are the gap, or the depth where they are negative.
    constexpr float kTriggerHalf = 1.0f, kOtherHalf = 0.4f, kTouch = kTriggerHalf + kOtherHalf;
    engine::GameObject& gate = object("Gate", Vec3(0, 1, 0));
    gate.AddComponent<ContactLog>();
    engine::Collider& trigger = addShape(gate, GetParam().trigger, kTriggerHalf);
    trigger.isTrigger = true;
    engine::GameObject& mover = object("Mover", Vec3(kTouch + 0.03f, 1, 0));
    addShape(mover, GetParam().other, kOtherHalf);
    mover.AddComponent<engine::Rigidbody>().isKinematic = true;
    // The lists are cumulative, since the log is not cleared between positions. At x = 0 the
    // middles coincide, and an overlap that was lost there or at 0.3 would show as an early exit.
    const struct {
        float x;
        Lines changes;
    } path[] = {
        {kTouch + 0.03f, {}},    {kTouch + 0.01f, {}},    {kTouch - 0.02f, {"enter Mover"}},
        {0.3f, {"enter Mover"}}, {0.0f, {"enter Mover"}}, {kTouch + 0.02f, {"enter Mover", "exit Mover"}}};
    for (const auto& p : path) {
        mover.transform().localPosition.x = p.x;
        // Several steps at each position, so that an enter repeated while nothing moves would also
        // be caught.
        steps(3);
        EXPECT_EQ(log(trigger).changes(), p.changes) << "at x = " << p.x;
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, TriggerShapesTest,
                         ::testing::Values(ShapePair{"BoxAndCapsule", Kind::Box, Kind::Capsule},
                                           ShapePair{"CapsuleAndBox", Kind::Capsule, Kind::Box},
                                           ShapePair{"SphereAndCapsule", Kind::Sphere, Kind::Capsule},
                                           ShapePair{"CapsuleAndCapsule", Kind::Capsule, Kind::Capsule},
                                           ShapePair{"BoxAndSphere", Kind::Box, Kind::Sphere},
                                           ShapePair{"SphereAndBox", Kind::Sphere, Kind::Box},
                                           ShapePair{"BoxAndBox", Kind::Box, Kind::Box},
                                           ShapePair{"SphereAndSphere", Kind::Sphere, Kind::Sphere}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TriggerOnABodyMovesWithItAndIsNotToldOfItsOwnBody) {
    engine::GameObject& runner = object("Runner", Vec3(-4, 1, 0));
    runner.AddComponent<ContactLog>();
    runner.AddComponent<engine::CapsuleCollider>();
    // Sits on the same object as the capsule and overlaps it from the start; an empty log after
    // the first loop shows that the body's own collider is not reported.
    auto& sense = runner.AddComponent<engine::SphereCollider>();
    sense.isTrigger = true;
    sense.radius = 1.5f;
    runner.AddComponent<engine::Rigidbody>().isKinematic = true;
    box("Post", Vec3(0, 1, 0), Vec3(0.2f, 2, 0.2f)); // static solid
    // Twenty moves of 0.1 bring the runner from x = -4 to -2. The post's near face is at -0.1,
    // still beyond the sphere's radius of 1.5.
    for (int i = 0; i < 20; ++i) {
        runner.transform().localPosition.x += 0.1f;
        steps(1);
    }
    EXPECT_TRUE(log(sense).lines.empty()) << "the post is 2 units away, past the 1.5 reach";
    // Ten more moves end at x = -1. The sphere reaches the post's face at about x = -1.6, so the
    // one enter falls inside this loop.
    for (int i = 0; i < 10; ++i) {
        runner.transform().localPosition.x += 0.1f;
        steps(1);
    }
    EXPECT_EQ(log(sense).changes(), (Lines{"enter Post"}));
}

}
