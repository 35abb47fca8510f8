/*
 * Checks which pairs of collision layers meet, by building a small scene, running it and comparing
 * what the objects' contact logs heard. The layer rules live in a settings component on an object
 * of its own, which is put into the world before the colliders it governs. A table of cases sends
 * a ball through a trigger gate; the other tests cover kinematic crowds, solid bodies, the
 * character controller, changes made while running and a layer name that is not listed.
 */
#include "tests/physics/PhysicsFixture.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CollisionLayers.h"

#include <optional>

using engine::Vec3;
using Lines = std::vector<std::string>;

namespace {

class LayerTest : public PhysicsTest {
protected:
    // Creates the settings object and fills in the layer names and the pairs that ignore each
    // other. The reference it returns lets a test switch the settings off later.
    engine::CollisionLayers& settings(std::vector<std::string> layers,
                                      std::vector<engine::LayerPair> ignored) {
        auto& c = world().createObject("Physics Settings").AddComponent<engine::CollisionLayers>();
        c.layers = std::move(layers);
        c.ignored = std::move(ignored);
        return c;
    }
    // A ball flying through a trigger gate at 5 units a second; what the gate heard.
    Lines flyThrough(const std::string& gateLayer, const std::string& ballLayer) {
        // The gate spans x from -1 to 1 and the ball has radius 0.5, so at 5 units a second from x
        // = -3 they touch after about 0.3 s and part after about 0.9 s. The 1.6 s run leaves room
        // for both reports.
        engine::BoxCollider& gate = box("Gate", Vec3(0, 5, 0), Vec3(2, 2, 2), true);
        gate.layer = gateLayer;
        engine::Rigidbody& b = ball("Ball", Vec3(-3, 5, 0), 0.5f, false);
        b.gameObject().GetComponent<engine::SphereCollider>()->layer = ballLayer;
        b.setVelocity(Vec3(5, 0, 0));
        seconds(1.6f);
        return log(gate).changes();
    }
};

struct MatrixCase {
    const char* name;
    // An absent list and a list with no pairs are two different cases: the first creates no
    // settings component, the second creates one that ignores nothing.
    std::optional<std::vector<engine::LayerPair>> ignored; // no settings at all when empty
    const char* gateLayer;
    const char* ballLayer;
    bool reports;
};

void PrintTo(const MatrixCase& c, std::ostream* os) {
    *os << c.name;
}

class LayerMatrixTest : public LayerTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(LayerMatrixTest, DecidesWhichPairsReport) {
    const MatrixCase& c = GetParam();
    // Runs before flyThrough creates the gate and the ball, so the rules are in place when those
    // two first meet.
    if (c.ignored) settings({"Crowd", "Props"}, *c.ignored);
    const Lines expected = c.reports ? Lines{"enter Ball", "exit Ball"} : Lines{};
    EXPECT_EQ(flyThrough(c.gateLayer, c.ballLayer), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LayerMatrixTest,
    ::testing::Values(MatrixCase{"NoSettings", std::nullopt, "Default", "Default", true},
                      MatrixCase{"NothingIgnored", std::vector<engine::LayerPair>{}, "Crowd", "Props", true},
                      MatrixCase{"IgnoredPair", std::vector<engine::LayerPair>{{"Crowd", "Props"}}, "Crowd",
                                 "Props", false},
                      MatrixCase{"IgnoredPairEitherWay", std::vector<engine::LayerPair>{{"Props", "Crowd"}},
                                 "Crowd", "Props", false},
                      MatrixCase{"LayerIgnoringItself", std::vector<engine::LayerPair>{{"Crowd", "Crowd"}},
                                 "Crowd", "Crowd", false},
                      MatrixCase{"OthersStillMeetIt", std::vector<engine::LayerPair>{{"Crowd", "Crowd"}},
                                 "Crowd", "Props", true},
                      MatrixCase{"DefaultCanBeIgnored", std::vector<engine::LayerPair>{{"Default", "Props"}},
                                 "Default", "Props", false},
                      MatrixCase{"DefaultStillMeetsTheRest",
                                 std::vector<engine::LayerPair>{{"Default", "Props"}}, "Default", "Crowd",
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// The runners stand at x = 0, 0.5 and 1 and the player at 0.5, so each runner overlaps its fellows
// as well as the player. Any line naming another runner would mean the layer still sees itself.
// The player's collider is given no layer, so the one ignored pair does not cover it.
TEST_F(LayerTest, MovingTriggersOfASelfIgnoringLayerOnlySeeTheOthers) {
    // The crowd's case: overlap spheres riding on kinematic bodies, all inside each other and the player.
    settings({"Sensors"}, {{"Sensors", "Sensors"}});
    std::vector<engine::GameObject*> runners;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& o = object("Runner " + std::to_string(i), Vec3(i * 0.5f, 1, 0));
        o.AddComponent<ContactLog>();
        o.AddComponent<engine::Rigidbody>().isKinematic = true;
        auto& sphere = o.AddComponent<engine::SphereCollider>();
        sphere.isTrigger = true;
        sphere.layer = "Sensors";
        runners.push_back(&o);
    }
    engine::GameObject& player = object("Player", Vec3(0.5f, 1, 0));
    player.AddComponent<engine::CapsuleCollider>();
    player.AddComponent<engine::Rigidbody>().isKinematic = true;
    // Stay reports may come in during these steps; changes() drops them, so a single enter is
    // expected however long the overlap lasts.
    steps(3);
    for (engine::GameObject* r : runners)
        EXPECT_EQ(r->GetComponent<ContactLog>()->changes(), (Lines{"enter Player"})) << r->name;
}

// The ground's top is at y = 0. Nothing assigns a layer to the ground or the solid ball, and the
// test relies on both being on "Default", the layer that "Ghosts" ignores.
TEST_F(LayerTest, SolidsOfIgnoredLayersPassThroughEachOther) {
    settings({"Ghosts"}, {{"Ghosts", "Default"}});
    box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    engine::Rigidbody& ghost = ball("Ghost", Vec3(-2, 2, 0));
    ghost.gameObject().GetComponent<engine::SphereCollider>()->layer = "Ghosts";
    engine::Rigidbody& solid = ball("Solid", Vec3(2, 2, 0));
    // Free fall for 1.5 s is about 11 units, which takes the ghost from y = 2 far below the -2
    // checked here, while the solid ball has time to land and settle at its radius, 0.5.
    seconds(1.5f);
    EXPECT_LT(at(ghost).y, -2.0f) << "fell through the ground";
    EXPECT_TRUE(log(ghost).lines.empty());
    EXPECT_NEAR(at(solid).y, 0.5f, 0.05f) << "rests on it";
    EXPECT_EQ(log(solid).changes(), (Lines{"hit Ground (Untagged)"}));
}

// The controller has to follow the same layer rules as bodies do. The fence to the right is on an
// ignored layer and the wall to the left is not, so one must let the walker through and the other
// must stop it.
TEST_F(LayerTest, CharacterControllerMovesThroughLayersItIgnores) {
    settings({"Fences"}, {{"Fences", "Default"}});
    box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    box("Fence", Vec3(3, 1, 0), Vec3(0.2f, 2, 6)).layer = "Fences";
    box("Wall", Vec3(-3, 1, 0), Vec3(0.2f, 2, 6));
    engine::GameObject& walker = object("Walker", Vec3(0, 0, 0));
    auto& controller = walker.AddComponent<engine::CharacterController>();
    steps(1);
    // Thirty moves of 0.2 come to 6 units, well beyond the fence at x = 3; a walker held by it
    // could not pass 5.
    for (int i = 0; i < 30; ++i)
        controller.Move(Vec3(0.2f, 0, 0));
    EXPECT_GT(at(controller).x, 5.0f) << "through the fence";
    // Sixty moves back come to 12 units, enough to reach about x = -6 if nothing stood in the way.
    // The wall's near face is at x = -2.9, so the walker has to stay above -3.
    for (int i = 0; i < 60; ++i)
        controller.Move(Vec3(-0.2f, 0, 0));
    EXPECT_GT(at(controller).x, -3.0f) << "stopped by the wall";
}

// Gate and probe share one position for the whole test and neither is moved, so each new line in
// the log comes from a change of layer or settings alone.
TEST_F(LayerTest, SettingsAndLayersChangedWhileRunningTakeEffect) {
    engine::CollisionLayers& layers = settings({"A", "B"}, {{"A", "B"}});
    engine::BoxCollider& gate = box("Gate", Vec3(0, 1, 0), Vec3(2, 2, 2), true);
    gate.layer = "A";
    engine::Rigidbody& probe = ball("Probe", Vec3(0, 1, 0), 0.5f, false);
    probe.isKinematic = true;
    auto& sphere = *probe.gameObject().GetComponent<engine::SphereCollider>();
    sphere.layer = "B";
    steps(2);
    EXPECT_TRUE(log(gate).lines.empty());
    sphere.layer = "A";
    steps(2);
    EXPECT_EQ(log(gate).changes(), (Lines{"enter Probe"})) << "its new layer meets the gate's";
    sphere.layer = "B";
    steps(2);
    EXPECT_EQ(log(gate).changes(), (Lines{"enter Probe", "exit Probe"}));
    // The probe is on "B" again here, a layer the gate's "A" ignores, so the second enter can only
    // come from the rules no longer applying.
    layers.setEnabled(false);
    steps(2);
    EXPECT_EQ(log(gate).changes(), (Lines{"enter Probe", "exit Probe", "enter Probe"}))
        << "without settings, every layer meets every other";
}

TEST_F(LayerTest, UnknownLayerAtRunTimeIsDefaultAndToldOnce) {
    settings({"Crowd"}, {{"Crowd", "Default"}});
    engine::BoxCollider& gate = box("Gate", Vec3(0, 1, 0), Vec3(2, 2, 2), true);
    gate.layer = "Crowd";
    engine::Rigidbody& probe = ball("Probe", Vec3(0, 1, 0), 0.5f, false);
    probe.isKinematic = true;
    // This name is not in the list, so the collider counts as being on "Default". The only ignored
    // pair is "Crowd" with "Default", which is why the gate hears nothing although the probe sits
    // inside it.
    probe.gameObject().GetComponent<engine::SphereCollider>()->layer = "Crwod";
    steps(3);
    EXPECT_TRUE(log(gate).lines.empty()) << "on Default, which the gate's layer ignores";
    // Switching the body off and on must not bring the message a second time; the count of one
    // below covers both stretches of steps.
    probe.setEnabled(false);
    probe.setEnabled(true);
    steps(2);
    std::vector<std::string> told;
    // The search includes the quotation marks, so it picks out just the lines that quote the layer
    // name, whatever else was logged.
    for (const auto& line : world().log().lines())
        if (line.text.find("\"Crwod\"") != std::string::npos) told.push_back(line.text);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "collider on \"Probe\" names layer \"Crwod\", which the scene's collision layers "
                       "(\"Default\", \"Crowd\") do not list; it is on \"Default\"");
}

}
