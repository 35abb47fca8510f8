#include "tests/support/HeadlessWorld.h"

#include "platform/core/Describe.h"
#include "platform/core/World.h"
#include "platform/render/PoseInterpolator.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;

// Moves one metre along X every fixed step, as a physics body would.
class StepMover final : public engine::Component {
    COMPONENT(StepMover)
public:
    int steps = 0;
    void FixedUpdate() override {
        ++steps;
        transform().localPosition.x += 1.0f;
    }
};
const engine::TypeInfo& StepMover::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<StepMover>().build();
    return info;
}

// Walks along Z every frame, and jumps to x = 100 when asked, as game code in Update would.
class FrameMover final : public engine::Component {
    COMPONENT(FrameMover)
public:
    bool walk = true;
    bool jump = false;
    void Update() override {
        if (walk) transform().localPosition.z += 0.5f;
        if (jump) transform().localPosition.x = 100.0f;
        jump = false;
    }
};
const engine::TypeInfo& FrameMover::describe() {
    static const engine::TypeInfo info = engine::TypeBuilder<FrameMover>().build();
    return info;
}

// Plays the renderer's part in the frame: records after every fixed step, and notes where the
// watched objects would be drawn.
class PoseProbe final : public engine::System {
public:
    const char* name() const override { return "pose probe"; }
    std::vector<const engine::Transform*> watched;
    std::vector<engine::Mat4> drawn;
    float alpha = 0.0f;
    void fixedStep(engine::World& world, float) override { poses.recordFixedStep(world); }
    void render(engine::World&, float a) override {
        alpha = a;
        poses.beginFrame(a);
        drawn.clear();
        for (const engine::Transform* t : watched)
            drawn.push_back(poses.worldMatrix(*t));
    }
    engine::PoseInterpolator poses;
};

class PoseInterpolatorTest : public ::testing::Test {
protected:
    PoseInterpolatorTest() : probe(hw.world().addSystem(std::make_unique<PoseProbe>())) {}
    Vec3 drawnAt(std::size_t i) const { return Vec3(probe.drawn.at(i)[3]); }

    test::HeadlessWorld hw;
    PoseProbe& probe;
};

TEST_F(PoseInterpolatorTest, SmoothsMotionThatHappensInFixedSteps) {
    auto& mover = hw.world().createObject("Body").AddComponent<StepMover>();
    probe.watched = {&mover.transform()};
    int checked = 0;
    for (int frame = 0; frame < 30; ++frame) {
        hw.step();
        if (mover.steps < 2) continue;
        // Between the last two steps, `alpha` of the way: a frame behind, never jumping ahead.
        EXPECT_NEAR(drawnAt(0).x, static_cast<float>(mover.steps - 1) + probe.alpha, 1e-4f) << frame;
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

TEST_F(PoseInterpolatorTest, DrawsWhatMovesOutsideTheStepsWhereItIs) {
    auto& mover = hw.world().createObject("Walker").AddComponent<FrameMover>();
    probe.watched = {&mover.transform()};
    for (int frame = 0; frame < 10; ++frame) {
        hw.step();
        EXPECT_EQ(drawnAt(0), mover.transform().position()) << frame;
    }
}

TEST_F(PoseInterpolatorTest, ATeleportIsNotSmearedAcrossTheNextStep) {
    auto& object = hw.world().createObject("Body");
    auto& stepper = object.AddComponent<StepMover>();
    auto& frame = object.AddComponent<FrameMover>();
    frame.walk = false;
    probe.watched = {&object.transform()};
    hw.step(10);
    frame.jump = true;
    for (int i = 0; i < 8; ++i) {
        hw.step();
        // Never drawn anywhere between the old place and the new one.
        EXPECT_GE(drawnAt(0).x, 100.0f) << i;
    }
    EXPECT_GT(stepper.steps, 10);
}

TEST_F(PoseInterpolatorTest, AChildRidesOnItsSmoothedParent) {
    auto& body = hw.world().createObject("Body");
    auto& mover = body.AddComponent<StepMover>();
    auto& arm = hw.world().createObject("Arm", &body.transform());
    arm.transform().localPosition = {0.0f, 1.0f, 0.0f};
    auto& swing = arm.AddComponent<FrameMover>();
    probe.watched = {&body.transform(), &arm.transform()};
    hw.step(12);
    ASSERT_GE(mover.steps, 2);
    EXPECT_NEAR(drawnAt(1).x, drawnAt(0).x, 1e-4f);
    EXPECT_NEAR(drawnAt(1).y, 1.0f, 1e-4f);
    EXPECT_NEAR(drawnAt(1).z, swing.transform().localPosition.z, 1e-4f);
}

TEST_F(PoseInterpolatorTest, AnObjectNeverSeenByAStepIsDrawnWhereItIs) {
    auto& still = hw.world().createObject("Still");
    still.transform().localPosition = {3.0f, 4.0f, 5.0f};
    probe.watched = {&still.transform()};
    hw.step(); // the first frame has no fixed step
    EXPECT_EQ(drawnAt(0), Vec3(3.0f, 4.0f, 5.0f));
}

TEST_F(PoseInterpolatorTest, TurnedAndScaledObjectsAreDrawnAsTheirTransformPlacesThem) {
    // Standing still (the step's two poses alike) and a child under a turned parent, each turned
    // about a slanting axis and scaled unevenly, so a swapped column or a lost scale shows.
    auto& parent = hw.world().createObject("Parent");
    parent.transform().localPosition = {2.0f, 0.5f, -3.0f};
    parent.transform().localRotation = glm::angleAxis(0.7f, glm::normalize(Vec3(1.0f, 2.0f, 0.5f)));
    parent.transform().localScale = {1.5f, 0.5f, 2.0f};
    auto& child = hw.world().createObject("Child", &parent.transform());
    child.transform().localPosition = {0.0f, 1.0f, 4.0f};
    child.transform().localRotation = glm::angleAxis(-1.2f, glm::normalize(Vec3(0.0f, 1.0f, 1.0f)));
    child.transform().localScale = {0.25f, 3.0f, 1.0f};
    probe.watched = {&parent.transform(), &child.transform()};
    hw.step(6);
    for (std::size_t i = 0; i < probe.watched.size(); ++i) {
        const engine::Mat4 expected = probe.watched[i]->localToWorld();
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
                EXPECT_NEAR(probe.drawn.at(i)[column][row], expected[column][row], 1e-5f)
                    << "object " << i << " [" << column << "][" << row << "]";
    }
}

}
