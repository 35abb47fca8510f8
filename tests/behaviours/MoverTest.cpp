/*
 * Checks two movers: one that walks and turns an object in the world, and one that slides and
 * resizes a picture. The fixture steps the world in frames of one physics step, so distances
 * follow from speed times 0.02. It also prepares an event sequence that waits for the walker's
 * arrival, and its step index shows whether and how often the mover reported it. The picture test
 * needs neither and builds its own world.
 */
#include "behaviours/MoveImage.h"
#include "behaviours/MovingLookingEvent.h"
#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/framework/SceneEvent.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Image.h"
#include "tests/support/HeadlessWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;

// Counts the arrival calls its object receives.
class Arrivals final : public engine::Component {
    COMPONENT(Arrivals)

public:
    int count = 0;
    void Arrived() { ++count; }
};

const engine::TypeInfo& Arrivals::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<Arrivals>().METHOD(Arrived).build();
    return info;
}

// A mover on "Walker" at the origin; one frame of 0.02 s is one physics step.
class MoverTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    MoverTest() {
        walker = &hw.world().createObject("Walker");
        mover = &walker->AddComponent<MovingLookingEvent>();
        event = &hw.world().createObject("Event").AddComponent<engine::SceneEvent>();
        // A sequence waiting on a mover's arrival, then on a long wait it will not finish.
        engine::EventStep arrive, wait;
        arrive.action = "Move";
        arrive.target = walker;
        arrive.destination = walker;
        wait.action = "Wait";
        wait.seconds = 100.0f;
        // The long second step keeps the sequence from ending, so a current step of 1 means that
        // the arrival was told.
        event->steps = {arrive, wait};
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            hw.world().step(kStep);
    }
    // Starts the sequence and points the mover at `to` instead, waiting as the sequence's step would.
    void waitingMove(const Vec3& to) {
        // Play comes first, as it hands the mover the step's own destination. The destination
        // object is then cleared, because while one is set its position replaces
        // destinationPosition.
        event->Play();
        mover->destinationObject = nullptr;
        mover->destinationPosition = to;
    }

    test::HeadlessWorld hw;
    engine::GameObject* walker = nullptr;
    MovingLookingEvent* mover = nullptr;
    engine::SceneEvent* event = nullptr;
};

TEST_F(MoverTest, AtExactlyTheReachDistanceItMovesAndArrivesInOneStepAndTellsTheStepOnce) {
    waitingMove(Vec3(0.1f, 0.0f, 0.0f));
    mover->stopWhenReach = false;
    // The walker moves 1 x 0.02 in the step although it began within reach, so arriving does not
    // cancel the movement of that step.
    mover->moveSpeed = 1.0f;
    steps(1);
    EXPECT_NEAR(walker->transform().position().x, 0.02f, 1e-6f) << "it moved by speed x step";
    EXPECT_EQ(event->currentStep(), 1) << "and arrived in the same step";
    EXPECT_TRUE(mover->stopSending);
    steps(30); // still within reach: arrival repeats, the sequence is not told again
    EXPECT_EQ(event->currentStep(), 1);
    EXPECT_TRUE(mover->onMoving);
}

TEST_F(MoverTest, ArrivalMakesItsNamedCallEveryStepUntilStopWhenReachEndsIt) {
    auto& arrivals = walker->AddComponent<Arrivals>();
    mover->sendMsgWhenReact = "Arrived";
    // The goal is within reach from the start, so each step counts as an arrival and makes the
    // call: three steps, three calls.
    mover->destinationPosition = Vec3(0.05f, 0.0f, 0.0f);
    mover->onMoving = true;
    steps(3);
    EXPECT_EQ(arrivals.count, 3);
    EXPECT_TRUE(mover->onMoving) << "without stopWhenReach it goes on";
    mover->stopWhenReach = true;
    mover->onLooking = true;
    // The first of these steps makes the fourth call and clears both flags; the other two find the
    // mover stopped.
    steps(3);
    EXPECT_EQ(arrivals.count, 4);
    EXPECT_FALSE(mover->onMoving);
    EXPECT_FALSE(mover->onLooking);
}

TEST_F(MoverTest, ItMovesAtItsSpeedAndNeverPastTheDestination) {
    waitingMove(Vec3(0.0f, 0.0f, 1.0f));
    mover->moveSpeed = 10.0f; // 0.2 a step
    // Four steps of 0.2 reach 0.8, and the fifth covers the remaining 0.2. The sequence is checked
    // again after a sixth step, by which time the arrival must have been told.
    steps(4);
    EXPECT_NEAR(walker->transform().position().z, 0.8f, 1e-5f);
    EXPECT_EQ(event->currentStep(), 0);
    steps(1);
    EXPECT_NEAR(walker->transform().position().z, 1.0f, 1e-5f) << "the last step lands on it";
    steps(1);
    EXPECT_EQ(event->currentStep(), 1);
}

TEST_F(MoverTest, ADestinationObjectIsFollowedWhereverItGoes) {
    engine::GameObject& goal = hw.world().createObject("Goal");
    goal.transform().localPosition = Vec3(5, 0, 0);
    mover->destinationObject = &goal.transform();
    mover->onMoving = true;
    mover->moveSpeed = 50.0f;
    // At 50 x 0.02 = 1 unit a step, ten steps are enough for the 5 units to the goal. After it
    // jumps to the other side the way is 10 units, and 20 steps leave some to spare.
    steps(10);
    goal.transform().localPosition = Vec3(-5, 0, 0);
    steps(20);
    EXPECT_NEAR(walker->transform().position().x, -5.0f, 1e-4f);
    EXPECT_EQ(mover->destinationPosition, Vec3(-5, 0, 0));
}

TEST_F(MoverTest, TurningIsSphericalAndNeverOvershootsEvenWithAHugeSpeed) {
    engine::GameObject& mark = hw.world().createObject("Mark");
    mark.transform().localPosition = Vec3(4, 3, 0);
    mover->lookAtObject = &mark.transform();
    mover->onLooking = true;
    struct Case {
        float lookSpeed;
        bool lockY;
        Vec3 facing;
    };
    const Case cases[] = {
        {1000.0f, false, glm::normalize(Vec3(4, 3, 0))}, // the fraction would be 20: at most all the way
        {1000.0f, true, Vec3(1, 0, 0)},                  // about the vertical axis only
    };
    for (const Case& c : cases) {
        // This quaternion has w first and is the identity, so each row starts from the same
        // unturned state.
        walker->transform().setRotation(engine::Quat(1, 0, 0, 0));
        mover->lookSpeed = c.lookSpeed;
        mover->lockYAngle = c.lockY;
        steps(1);
        const Vec3 f = walker->transform().forward();
        EXPECT_NEAR(f.x, c.facing.x, 1e-4f);
        EXPECT_NEAR(f.y, c.facing.y, 1e-4f);
        EXPECT_NEAR(f.z, c.facing.z, 1e-4f);
    }
    // A slow turn covers lookSpeed x step of the way: a quarter turn at 5 per second, 0.1 a step.
    walker->transform().setRotation(engine::Quat(1, 0, 0, 0));
    // The lock from the last row still holds, so the mark lies a quarter turn away about the
    // vertical axis, and a tenth of 90 degrees is 9.
    mover->lookSpeed = 5.0f;
    steps(1);
    const float angle = glm::degrees(glm::angle(walker->transform().rotation()));
    EXPECT_NEAR(angle, 9.0f, 0.05f);
}

TEST_F(MoverTest, ThroughTheCharacterMoverItWalksAndArrivesOnce) {
    walker->AddComponent<engine::CharacterController>();
    waitingMove(Vec3(0.0f, 0.0f, 2.0f));
    mover->useCharacterController = true;
    mover->moveSpeed = 4.0f;
    mover->reachDistance = 0.2f;
    // At 4 x 0.02 = 0.08 a step, the 1.8 units to the edge of reach take 23 steps, so 60 leave
    // ample room. The walker may stop anywhere within the reach of 0.2, hence the tolerance.
    steps(60);
    EXPECT_NEAR(walker->transform().position().z, 2.0f, 0.2f);
    EXPECT_EQ(event->currentStep(), 1);
}

TEST_F(MoverTest, WithoutACharacterMoverItStaysPutAndSaysSoOnce) {
    mover->useCharacterController = true;
    mover->destinationPosition = Vec3(0, 0, 5);
    mover->onMoving = true;
    const std::size_t before = hw.world().log().lines().size();
    // Ten steps without the needed component must add one log line, not one per step.
    steps(10);
    EXPECT_EQ(walker->transform().position(), Vec3(0.0f));
    EXPECT_EQ(hw.world().log().lines().size(), before + 1);
}

TEST(MoveImageTest, SlidesAndResizesAtItsSpeedsThenStaysThere) {
    test::HeadlessWorld hw;
    engine::GameObject& o = hw.world().createObject("Picture");
    auto& image = o.AddComponent<engine::Image>();
    image.offset = {0.0f, 0.0f};
    image.size = {100.0f, 100.0f};
    auto& slider = o.AddComponent<MoveImage>();
    slider.startSlide({300.0f, 400.0f}, 500.0f); // 500 px/s: the 500 px way takes one second
    slider.startResize({200.0f, 100.0f}, 50.0f);
    // Half a second covers 250 of the 500 px, half of each axis, so the offset is (150, 200). The
    // width grows by 50 x 0.5 = 25 to 125.
    hw.world().step(0.5f);
    EXPECT_NEAR(image.offset.x, 150.0f, 1e-3f);
    EXPECT_NEAR(image.offset.y, 200.0f, 1e-3f);
    EXPECT_NEAR(image.size.x, 125.0f, 1e-3f);
    hw.world().step(1.0f);
    // The total is now 2.5 seconds, past the one second of the slide and the two of the resize, so
    // both must have stopped exactly on their targets.
    hw.world().step(1.0f);
    EXPECT_EQ(image.offset, engine::Vec2(300.0f, 400.0f));
    EXPECT_EQ(image.size, engine::Vec2(200.0f, 100.0f)) << "at 50 px/s the 100 px take two seconds";
    EXPECT_TRUE(slider.onMoving) << "neither flag is cleared on arrival";
    // With the scale at 0 a new slide may begin, but it gets no time to move.
    hw.world().time().timeScale = 0.0f;
    slider.startSlide({0.0f, 0.0f}, 500.0f);
    hw.world().step(0.5f);
    EXPECT_EQ(image.offset, engine::Vec2(300.0f, 400.0f)) << "scaled time: a paused game holds it";
}

}
