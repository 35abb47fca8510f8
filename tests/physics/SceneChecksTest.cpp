/*
 * Loads small JSON scenes from a temporary folder, checks what the loader reports about their
 * physics components, and runs one good scene to see that it simulates. The fixture wraps a list
 * of objects into a whole scene and returns the problems found, where an empty list means the
 * scene loaded. A table of bad values goes through one parameterised test, which wants a single
 * problem naming the file, the object's path and the field. The other tests cover layers, a
 * kinematic body of zero mass and a crate falling onto a mesh.
 */
#include "tests/physics/ContactLog.h"
#include "tests/support/HeadlessWorld.h"

#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

namespace {

// Scenes read from files in a temporary content folder, with a one-triangle mesh asset "Tri".
class SceneFileTest : public ::testing::Test {
protected:
    SceneFileTest() : hw(content.path()) {
        // The Drop scene names ContactLog as a component type, so the type has to be registered
        // before that scene is loaded.
        hw.world().types().add<ContactLog>();
        auto mesh = hw.world().assets().make<engine::CollisionMesh>("Tri");
        // The triangle lies in the plane y = 0 with the origin inside it: at x = 0 it spans z from
        // -25 to 25. With this winding (v1 - v0) x (v2 - v0) points along +y, towards the crate
        // that falls on it.
        mesh->vertices = {{-50, 0, -50}, {-50, 0, 50}, {50, 0, 0}};
        mesh->indices = {0, 1, 2};
    }
    std::vector<std::string> problemsOf(const std::string& objects) {
        return hw.problemsLoading(content, "Broken", "{\"objects\": [" + objects + "]}");
    }
    // Must stay declared before hw: members are built in declaration order, and hw takes this
    // folder's path.
    test::TempDir content;
    test::HeadlessWorld hw;
};

struct BadValue {
    const char* name;
    // Pasted as text between the brackets of the components array, so one entry can hold several
    // components, as MeshOnDynamicBody does with a collider and a body.
    const char* component; // one component of object "Thing"
    const char* field;     // what the one problem must name
    const char* says;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the struct's raw bytes.
void PrintTo(const BadValue& c, std::ostream* os) {
    *os << c.name;
}

class BadValueTest : public SceneFileTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadValueTest, IsRefusedNamingFileObjectAndField) {
    const BadValue& c = GetParam();
    // Thing is nested under Holder so that the problem has to give the path "Holder/Thing" and not
    // just the object's own name.
    const auto problems =
        problemsOf(std::string(R"({"name": "Holder", "children": [{"name": "Thing", "components": [)") +
                   c.component + "]}]}");
    // An assertion rather than an expectation, because the loop below reads problems[0].
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "it loaded" : problems[0]);
    for (const std::string& fragment : {std::string("Broken.json"), std::string("object \"Holder/Thing\""),
                                        "field \"" + std::string(c.field) + "\"", std::string(c.says)})
        EXPECT_NE(problems[0].find(fragment), std::string::npos) << problems[0] << "\nlacks: " << fragment;
}

// Where a list is at fault the field carries the index of the offending entry: of ["Crowd",
// "Crowd"] it is the second, layers[1], that is refused.
INSTANTIATE_TEST_SUITE_P(
    Physics, BadValueTest,
    ::testing::Values(
        BadValue{"ZeroMass", R"({"type": "Rigidbody", "mass": 0})", "Rigidbody.mass", "greater than zero"},
        BadValue{"NegativeMass", R"({"type": "Rigidbody", "mass": -2})", "Rigidbody.mass",
                 "greater than zero"},
        BadValue{"FlatBox", R"({"type": "BoxCollider", "size": [1, 0, 1]})", "BoxCollider.size", "[1, 0, 1]"},
        BadValue{"NegativeRadius", R"({"type": "SphereCollider", "radius": -0.5})", "SphereCollider.radius",
                 "-0.5"},
        BadValue{"ZeroCapsule", R"({"type": "CapsuleCollider", "height": 0})", "CapsuleCollider.height",
                 "greater than zero"},
        BadValue{"CapsuleAxis", R"({"type": "CapsuleCollider", "direction": 3})", "CapsuleCollider.direction",
                 "0 (x), 1 (y) or 2 (z)"},
        BadValue{"EmptyPlane", R"({"type": "PlaneCollider", "size": [10, 0]})", "PlaneCollider.size",
                 "greater than zero"},
        BadValue{"MeshMissing", R"({"type": "MeshCollider"})", "MeshCollider.mesh", "needs a mesh"},
        BadValue{"MeshOnDynamicBody",
                 R"({"type": "MeshCollider", "mesh": "asset:Tri"}, {"type": "Rigidbody"})",
                 "MeshCollider.mesh", "not kinematic"},
        BadValue{"TriggerController", R"({"type": "CharacterController", "isTrigger": true})",
                 "CharacterController.isTrigger", "cannot be a trigger"},
        BadValue{"FlatController", R"({"type": "CharacterController", "radius": 0})",
                 "CharacterController.radius", "greater than zero"},
        BadValue{"UnknownLayer", R"({"type": "SphereCollider", "layer": "Crwod"})", "SphereCollider.layer",
                 "no collision layer \"Crwod\" (the scene's layers are \"Default\")"},
        BadValue{"LayerListedTwice", R"({"type": "CollisionLayers", "layers": ["Crowd", "Crowd"]})",
                 "CollisionLayers.layers[1]", "listed twice"},
        BadValue{"DefaultListed", R"({"type": "CollisionLayers", "layers": ["Default"]})",
                 "CollisionLayers.layers[0]", "cannot name a layer of its own"},
        BadValue{
            "IgnoredPairOfAnUnknownLayer",
            R"({"type": "CollisionLayers", "layers": ["Crowd"], "ignored": [{"a": "Crowd", "b": "Props"}]})",
            "CollisionLayers.ignored[0]", "no layer \"Props\" (the layers are \"Default\", \"Crowd\")"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFileTest, CollidersTakeTheLayersTheSceneLists) {
    const std::string settings =
        R"({"name": "Physics Settings", "components": [{"type": "CollisionLayers", "layers": ["Crowd"],
                                                         "ignored": [{"a": "Crowd", "b": "Crowd"}]}]})";
    // The layer "Crowd" is accepted here because the settings object lists it; the UnknownLayer
    // case shows the refusal when a scene lists no such layer.
    EXPECT_TRUE(problemsOf(settings + R"(, {"name": "Runner", "components": [
                                 {"type": "SphereCollider", "isTrigger": true, "layer": "Crowd"}]})")
                    .empty());
    // The same settings object twice gives two CollisionLayers components. That count belongs to
    // the scene as a whole, so the message names the file and no object.
    const auto problems = problemsOf(settings + ", " + settings);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Broken.json: 2 components are CollisionLayers; a scene takes at most one"),
              std::string::npos)
        << problems[0];
}

TEST_F(SceneFileTest, MasslessKinematicBodyIsFine) {
    // The ZeroMass case refuses the same mass on a body that is not kinematic.
    EXPECT_TRUE(
        problemsOf(R"({"name": "Lift", "components": [{"type": "Rigidbody", "mass": 0, "isKinematic": true},
                                 {"type": "BoxCollider"}]})")
            .empty());
}

TEST_F(SceneFileTest, SceneFromAFileSimulates) {
    content.write("scenes/Drop.json", R"({"objects": [
        {"name": "Ground", "tag": "Terrain", "components": [{"type": "MeshCollider", "mesh": "asset:Tri"}]},
        {"name": "Crate", "position": [0, 3, 0], "components": [
            {"type": "ContactLog"}, {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Rigidbody", "mass": 5}]}
    ]})");
    hw.load("Drop");
    hw.stepSeconds(3);
    engine::GameObject* crate = hw.world().Find("Crate");
    // A box of size 1 resting on the plane y = 0 has its centre at 0.5; three seconds leave time
    // for the fall from y = 3.
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
    EXPECT_EQ(crate->GetComponent<ContactLog>()->lines, (std::vector<std::string>{"hit Ground (Terrain)"}));
}

}
