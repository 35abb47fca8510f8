#include "crowd/Tumble.h"
#include "crowd/MentalRunner.h"
#include "platform/physics/Rigidbody.h"
#include "tests/crowd/CrowdFixture.h"

#include <algorithm>
#include <cmath>

// A crowd runner of the game's template knocked down in the small world: where its hit bursts, how
// it turns and flails in the air and lies still after.
namespace {

using engine::Vec3;

const Vec3 kRunnerAt{0, 0, 3};

class TumbleTest : public CrowdTest {
protected:
    void loadRunner() {
        load(circuit("Loop", {{-6, 0, 0}, {6, 0, 0}}) + "," +
             placed("CrowdRunner", "Runner", kRunnerAt, R"({"type": "MentalRunner", "_way": "@Loop"})"));
        hw.step();
    }
    MentalRunner& runner() { return get<MentalRunner>("Runner"); }
    engine::Transform& bone(const std::string& name) {
        return *object("Runner").transform().Find("PersonModel")->Find(name);
    }
    // The arm's turn over one frame, in degrees.
    float armSwing() {
        const engine::Quat before = bone("Hips/Spine/Chest/LeftShoulder/LeftUpperArm").localRotation;
        hw.step();
        const engine::Quat after = bone("Hips/Spine/Chest/LeftShoulder/LeftUpperArm").localRotation;
        return glm::degrees(glm::angle(glm::inverse(before) * after));
    }
};

struct ImpactCase {
    const char* name;
    Vec3 attack;   // where the attack is, relative to the runner's feet
    Vec3 expected; // where its hit bursts: on the runner's capsule (0.35 round, 1.8 tall), facing it
};

class ImpactTest : public TumbleTest, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(ImpactTest, TheHitBurstsWhereTheAttackMeetsTheBody) {
    const ImpactCase& c = GetParam();
    loadRunner();
    const Vec3 feet = object("Runner").transform().position();
    object("Shot").transform().setPosition(feet + c.attack);
    runner().OnTriggerEnter(shot());
    engine::GameObject* burst = hw.world().Find("HitBurst (Clone)");
    ASSERT_NE(burst, nullptr);
    const Vec3 at = burst->transform().position() - feet;
    EXPECT_NEAR(glm::distance(at, c.expected), 0.0f, 1e-3f)
        << "at (" << at.x << ", " << at.y << ", " << at.z << ")";
}

INSTANTIATE_TEST_SUITE_P(Attacks, ImpactTest,
                         ::testing::Values(ImpactCase{"HornsInFront", {0, 1.1f, -1.7f}, {0, 1.1f, -0.35f}},
                                           ImpactCase{"FromTheSide", {2, 1.0f, 0}, {0.35f, 1.0f, 0}},
                                           ImpactCase{"FromAbove", {0, 4, 0}, {0, 1.8f, 0}},
                                           ImpactCase{"InsideTheBody", {0, 1.2f, 0}, {0, 1.2f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TumbleTest, TheBodyTurnsOverAwayFromTheAttackFlailsAndLiesStill) {
    loadRunner();
    object("Shot").transform().setEulerAngles({0, 90, 0}); // the attack goes along +x
    runner().OnTriggerEnter(shot());
    hw.stepSeconds(0.25);
    EXPECT_GT(object("Runner").transform().up().x, 0.3f) << "the head goes the way of the blow";
    EXPECT_GT(armSwing(), 2.0f) << "the limbs flail in the air";
    hw.stepSeconds(5.0);
    EXPECT_LT(std::abs(object("Runner").transform().up().y), 0.3f) << "lying";
    EXPECT_LT(armSwing(), 0.01f) << "and still";
    float lowest = 10.0f;
    for (const char* joint : {"Hips", "Hips/Spine/Chest/Neck/Head", "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot",
                              "Hips/RightUpperLeg/RightLowerLeg/RightFoot",
                              "Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftLowerArm/LeftHand",
                              "Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/RightHand"})
        lowest = std::min(lowest, bone(joint).position().y);
    EXPECT_LT(lowest, 0.12f) << "on the ground, not held up by its capsule";
    EXPECT_GT(lowest, 0.0f) << "and not in it";
    EXPECT_TRUE(get<engine::Rigidbody>("Runner").IsSleeping()) << "costing nothing more";
}

TEST_F(TumbleTest, GettingUpStandsTheBodyWhereItsMiddleLay) {
    loadRunner();
    runner().OnTriggerEnter(shot());
    hw.stepSeconds(4.0);
    engine::Transform& body = object("Runner").transform();
    const Vec3 middle = body.TransformPoint({0, 0.9f, 0});
    placeBull(middle + Vec3(30, 0, 0));
    hw.step();
    ASSERT_FALSE(runner().isDead);
    EXPECT_FALSE(get<Tumble>("Runner").isDown());
    EXPECT_GT(body.up().y, 0.999f) << "upright";
    EXPECT_NEAR(body.position().x, middle.x, 0.3f);
    EXPECT_NEAR(body.position().z, middle.z, 0.3f);
    EXPECT_TRUE(get<engine::Rigidbody>("Runner").freezeRotation) << "held upright again";
    // The hips rise from the ground into the run.
    const float hipsFirst = bone("Hips").position().y;
    hw.stepSeconds(1.0);
    EXPECT_LT(hipsFirst, 0.6f);
    EXPECT_GT(bone("Hips").position().y, 0.8f);
}

TEST_F(TumbleTest, AFlungBodyGetsUpOnlyOnceItHasComeDown) {
    loadRunner();
    placeBull(object("Runner").transform().position() + Vec3(30, 0, 0)); // far enough at once
    runner().OnTriggerEnter(shot());
    float highest = 0.0f;
    for (int frame = 0; frame < 60 * 5 && runner().isDead; ++frame) {
        hw.step();
        if (runner().isDead)
            highest = std::max(highest, object("Runner").transform().TransformPoint({0, 0.9f, 0}).y);
    }
    EXPECT_FALSE(runner().isDead) << "got up";
    EXPECT_GT(highest, 2.0f) << "after its flight, not at the start of it";
}

// However hard the throw (the strongest skin's, and struck again by a charging bull while in the air),
// a body comes down within sight of the play camera, a few bull lengths on; a light throw still goes
// as far as its push carries it.
TEST_F(TumbleTest, AFlungBodyComesDownWithinSightHoweverHardTheThrow) {
    struct Case {
        const char* name;
        float push;
        int hits;
        float farthest, nearest;
    };
    for (const Case& c : {Case{"the ring's runners' push", 250.0f, 1, 11.0f, 4.0f},
                          Case{"the strongest skin's", 500.0f, 1, 11.0f, 6.0f},
                          Case{"struck twice in the air", 500.0f, 2, 11.0f, 6.0f}}) {
        loadRunner();
        runner().f_Force = c.push;
        const Vec3 from = object("Runner").transform().position();
        runner().OnTriggerEnter(shot());
        for (int hit = 1; hit < c.hits; ++hit) {
            hw.stepSeconds(0.3);
            object("Shot").transform().setPosition(object("Runner").transform().position());
            runner().OnTriggerEnter(shot());
        }
        hw.stepSeconds(4.0);
        const Vec3 to = object("Runner").transform().position();
        const float carried = std::hypot(to.x - from.x, to.z - from.z);
        EXPECT_LT(carried, c.farthest) << c.name;
        EXPECT_GT(carried, c.nearest) << c.name;
    }
}

}
