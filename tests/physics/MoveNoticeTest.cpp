#include "tests/physics/PhysicsFixture.h"

using engine::Vec3;
using Lines = std::vector<std::string>;

namespace {

// Physics looks at an object's world placement only after something wrote to its transform or to one
// above it; each way of moving a thing must still reach Bullet. A probe (a kinematic ball) and a
// trigger gate start apart; the case moves one onto the other while both are long at rest.
struct Scene {
    engine::World& world;
    engine::GameObject& holder; // the gate's parent, at (20, 0, 0)
    engine::BoxCollider& gate;  // 1 x 2 x 1, its middle at (20, 1, 0)
    engine::Rigidbody& probe;   // at (0, 1, 0)
};

struct MoveCase {
    const char* name;
    void (*move)(Scene&);
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class MoveNoticeTest : public PhysicsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveNoticeTest, ReachesTheSimulation) {
    engine::GameObject& holder = object("Holder", Vec3(20, 0, 0));
    engine::GameObject& gateObject = world().createObject("Gate", &holder.transform());
    gateObject.transform().localPosition = Vec3(0, 1, 0);
    gateObject.AddComponent<ContactLog>();
    auto& gate = gateObject.AddComponent<engine::BoxCollider>();
    gate.size = Vec3(1, 2, 1);
    gate.isTrigger = true;
    engine::Rigidbody& probe = ball("Probe", Vec3(0, 1, 0), 0.4f, false);
    probe.isKinematic = true;
    object("Other Parent", Vec3(0, 0, 0));
    seconds(3); // long enough for anything to fall asleep
    ASSERT_TRUE(log(gate).lines.empty());
    Scene scene{world(), holder, gate, probe};
    GetParam().move(scene);
    steps(2);
    EXPECT_EQ(log(gate).changes(), (Lines{"enter Probe"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MoveNoticeTest,
    ::testing::Values(
        MoveCase{"TriggerTeleported", [](Scene& s) { s.gate.transform().setPosition(Vec3(0, 1, 0)); }},
        MoveCase{"TriggerParentMoved", [](Scene& s) { s.holder.transform().localPosition = Vec3(0, 0, 0); }},
        MoveCase{"TriggerGivenANewParent",
                 [](Scene& s) {
                     s.gate.transform().SetParent(&s.world.Find("Other Parent")->transform(), false);
                 }},
        MoveCase{"TriggerTakenFromItsParent", [](Scene& s) { s.gate.transform().SetParent(nullptr, false); }},
        MoveCase{"TriggerParentTurned",
                 // Turned half round about (10, 0, 0)'s vertical: the gate lands at the origin.
                 [](Scene& s) {
                     s.holder.transform().localPosition = Vec3(10, 0, 0);
                     s.gate.transform().localPosition = Vec3(10, 1, 0);
                     s.holder.transform().localRotation = engine::eulerDegrees(Vec3(0, 180, 0));
                 }},
        MoveCase{"TriggerParentScaled",
                 // Forty times as wide about (20, 0, 0): x from 0 to 40.
                 [](Scene& s) { s.holder.transform().localScale = Vec3(41, 1, 1); }},
        MoveCase{"TriggerMovedWhileDisabled",
                 [](Scene& s) {
                     s.gate.setEnabled(false);
                     s.gate.transform().setPosition(Vec3(0, 1, 0));
                     s.gate.setEnabled(true);
                 }},
        MoveCase{"TriggerMovedWhileItsObjectWasInactive",
                 [](Scene& s) {
                     s.holder.SetActive(false);
                     s.holder.transform().localPosition = Vec3(0, 0, 0);
                     s.holder.SetActive(true);
                 }},
        MoveCase{"BodyTeleported", [](Scene& s) { s.probe.transform().localPosition = Vec3(20, 1, 0); }},
        MoveCase{"BodyMovedByItsParent",
                 [](Scene& s) {
                     s.probe.transform().SetParent(&s.world.Find("Other Parent")->transform());
                     s.world.Find("Other Parent")->transform().localPosition = Vec3(20, 0, 0);
                 }},
        MoveCase{"BodyMadeDynamicAndTeleported",
                 [](Scene& s) {
                     s.probe.isKinematic = false;
                     s.probe.transform().setPosition(Vec3(20, 1, 0));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SleepingBodyWokenByATeleportFallsFromWhereItWasPut) {
    box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    engine::Rigidbody& b = ball("Ball", Vec3(0, 0.5f, 0));
    seconds(3);
    ASSERT_NEAR(at(b).y, 0.5f, 0.02f);
    b.transform().localPosition = Vec3(5, 3, 0);
    seconds(1.5f);
    EXPECT_NEAR(at(b).x, 5.0f, 0.01f);
    EXPECT_NEAR(at(b).y, 0.5f, 0.02f) << "fell back to the ground there";
}

}
