/*
 * Checks the game's registered content against what other code relies on: textures and materials
 * under fixed names, bones and place parts at fixed paths, tags, resting poses, and simpler meshes
 * for distant houses. Everything is looked up by name through a headless world's assets or scene
 * loader and then inspected in memory, with nothing drawn. Renaming or re-parenting a listed part
 * fails here, as the lookups go by exact name and path.
 */
#include "tests/support/HeadlessWorld.h"

#include "platform/core/SceneLoader.h"
#include "platform/core/Texture.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// The game's own models, textures and places, as every run of the game registers them.
class ContentTest : public ::testing::Test {
protected:
    // A reference to what the loader holds out under that name; the tests only read from it.
    engine::GameObject& model(const std::string& name) { return hw.world().loader().templateNamed(name); }
    test::HeadlessWorld hw;
};

// Averages red, green and blue over all pixels, in the units of the pixel values. Pixels are four
// values each, and the fourth, alpha, is skipped. The texture needs at least one pixel, or this
// divides zero by zero.
engine::Vec3 meanColour(const engine::Texture& t) {
    engine::Vec3 sum(0.0f);
    for (std::size_t i = 0; i < t.pixels().size(); i += 4)
        sum += engine::Vec3(t.pixels()[i], t.pixels()[i + 1], t.pixels()[i + 2]);
    return sum / static_cast<float>(t.pixels().size() / 4);
}

TEST_F(ContentTest, SkinsAreClearlyDifferentFromEachOther) {
    std::vector<engine::Vec3> means;
    for (int i = 0; i < 6; ++i) {
        auto t = hw.world().assets().get<engine::Texture>("skin_0" + std::to_string(i));
        ASSERT_TRUE(t) << i;
        // meanColour steps by four and reads ahead within each step, so the size must be right
        // before it runs. The cast comes first so that the product is worked out in size_t.
        ASSERT_EQ(t->pixels().size(), static_cast<std::size_t>(t->width) * t->height * 4);
        means.push_back(meanColour(*t));
    }
    // Striped and patched skins differ by pattern as much as by tone; still every pair's average
    // colour is well apart.
    for (std::size_t a = 0; a < means.size(); ++a)
        for (std::size_t b = a + 1; b < means.size(); ++b)
            EXPECT_GT(glm::length(means[a] - means[b]), 20.0f) << "skin_0" << a << " and skin_0" << b;
}

TEST_F(ContentTest, WardrobeTexturesAndTheBullsMaterialsExist) {
    for (const char* texture : {"shirt_00", "shirt_05", "pants_00", "pants_05", "skin_07"})
        EXPECT_TRUE(hw.world().assets().get<engine::Texture>(texture)) << texture;
    for (const char* material : {"bull_skin", "bull_shirt", "bull_pants"}) {
        auto m = hw.world().assets().get<engine::Material>(material);
        ASSERT_TRUE(m) << material;
        // Compares pointers, so each material must hold the very texture registered as skin_00,
        // not an equal copy.
        EXPECT_EQ(m->mainTexture, hw.world().assets().get<engine::Texture>("skin_00")) << material;
    }
}

// Paths run from the model's root, which is not named in them itself.
struct BonesCase {
    const char* model;
    std::vector<const char*> paths;
};

class BonesTest : public ContentTest, public ::testing::WithParamInterface<BonesCase> {};

TEST_P(BonesTest, HasEveryBoneWhereTheAnimationsLookForIt) {
    engine::GameObject& root = model(GetParam().model);
    EXPECT_EQ(root.name, GetParam().model);
    for (const char* path : GetParam().paths) {
        engine::Transform* bone = root.transform().Find(path);
        // Stops the case at the first missing bone, since the next line reads through the pointer.
        ASSERT_NE(bone, nullptr) << path;
        // The quaternion is written w first, so this is no rotation at all, compared exactly.
        EXPECT_EQ(bone->localRotation, engine::Quat(1, 0, 0, 0)) << path << " rests unturned";
    }
}

// A deep path also proves that its ancestors exist under those names, but only the bone at its end
// has its rotation checked. The lambda makes the model's name part of the test's name, so names
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Models, BonesTest,
    ::testing::Values(
        BonesCase{"BullModel",
                  {"Hips", "Hips/Spine", "Hips/Spine/Chest", "Hips/Spine/Chest/Neck",
                   "Hips/Spine/Chest/Neck/Head", "Hips/Spine/Chest/Neck/Head/HornL",
                   "Hips/Spine/Chest/Neck/Head/HornR", "Hips/Spine/Chest/Neck/Head/Jaw", "Hips/Tail1",
                   "Hips/Tail1/Tail2", "Hips/Spine/Chest/FrontLegL_Upper/FrontLegL_Lower",
                   "Hips/Spine/Chest/FrontLegR_Upper/FrontLegR_Lower", "Hips/HindLegL_Upper/HindLegL_Lower",
                   "Hips/HindLegR_Upper/HindLegR_Lower"}},
        BonesCase{"PersonModel",
                  {"Hips/Spine/Chest/Neck/Head",
                   "Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftLowerArm/LeftHand",
                   "Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/RightHand/Flag",
                   "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot", "Hips/RightUpperLeg/RightLowerLeg/RightFoot"}}),
    [](const auto& info) { return std::string(info.param.model); });

TEST_F(ContentTest, TheBullIsDressedByTheThreeSharedMaterials) {
    // Collects the names in use, so that the last loop can tell whether each of the three is worn
    // by at least one renderer.
    std::set<std::string> used;
    for (auto* r : model("BullModel").GetComponentsInChildren<engine::MeshRenderer>(true)) {
        ASSERT_TRUE(r->mesh && r->material) << r->transform().path();
        used.insert(r->material->name);
        // The wardrobe changes the assets themselves, so the model must hold exactly those.
        EXPECT_EQ(r->material, hw.world().assets().get<engine::Material>(r->material->name));
    }
    for (const char* m : {"bull_skin", "bull_shirt", "bull_pants"})
        EXPECT_TRUE(used.count(m)) << m;
}

TEST_F(ContentTest, TheFlagHangsHiddenFromTheRightHand) {
    engine::Transform* flag =
        model("PersonModel")
            .transform()
            .Find("Hips/Spine/Chest/RightShoulder/RightUpperArm/RightLowerArm/RightHand/Flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(flag->gameObject().activeSelf());
    // The flag is inactive, so the search has to be told to include inactive objects.
    EXPECT_FALSE(flag->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true).empty());
}

TEST_F(ContentTest, FeetAndHoovesStandOnTheGround) {
    // The lowest point of every model is its origin's height, so placing a model on the ground stands it
    // there.
    for (const char* name : {"BullModel", "PersonModel"}) {
        // Starts far above any model, so a model without visible vertices fails the check below
        // instead of passing.
        float lowest = 1e9f;
        // Inactive parts are left out, so the hidden flag has no say in where the person stands.
        for (auto* r : model(name).GetComponentsInChildren<engine::MeshRenderer>(false)) {
            // Vertices are in each mesh's own space; the matrix brings them into the world, and w
            // = 1 makes its translation count.
            const engine::Mat4 m = r->transform().localToWorld();
            for (const auto& v : r->mesh->vertices)
                lowest = std::min(lowest, (m * engine::Vec4(v.position, 1.0f)).y);
        }
        EXPECT_NEAR(lowest, 0.0f, 0.02f) << name;
    }
}

struct PlaceCase {
    const char* place;
    const char* ground; // a path below the place's root tagged "Terrain"
    const char* wall;   // one tagged "Wall"
};

class PlaceTest : public ContentTest, public ::testing::WithParamInterface<PlaceCase> {};

// Both parts must carry their tag, and the ground must have a renderer on the tagged object
// itself, not just on a child.
TEST_P(PlaceTest, TagsItsGroundAndWalls) {
    engine::GameObject& place = model(GetParam().place);
    engine::Transform* ground = place.transform().Find(GetParam().ground);
    engine::Transform* wall = place.transform().Find(GetParam().wall);
    ASSERT_TRUE(ground && wall);
    EXPECT_EQ(ground->gameObject().tag, "Terrain");
    EXPECT_EQ(wall->gameObject().tag, "Wall");
    EXPECT_TRUE(ground->gameObject().GetComponent<engine::MeshRenderer>());
}

// One sample of ground and wall for each place; the other walls are not looked at.
INSTANTIATE_TEST_SUITE_P(Places, PlaceTest,
                         ::testing::Values(PlaceCase{"Bullring", "Sand", "Barrier/Barrier00"},
                                           PlaceCase{"Streets", "Ground/Road", "Houses/House00"},
                                           PlaceCase{"RaceTrack", "Ground/Surface", "Barriers/RailRight"}),
                         [](const auto& info) { return std::string(info.param.place); });

TEST_F(ContentTest, HousesFarAwayHaveFewerTrianglesInTheSameShape) {
    for (const char* kind : {"house_a", "house_b", "house_c", "house_d", "house_e"}) {
        const auto walls = hw.world().assets().get<engine::Mesh>(std::string(kind) + "_walls");
        ASSERT_TRUE(walls) << kind;
        ASSERT_TRUE(walls->lowDetail) << kind;
        // The switch distance must lie beyond 30, so that houses nearer than that keep their full
        // mesh.
        EXPECT_GT(walls->lowDetailBeyond, 30.0f) << kind << ": plain where the trim still shows";
        // Strictly fewer than half the triangles: walls of 100 may have 49 in the plain mesh, but
        // not 50.
        EXPECT_LT(walls->lowDetail->triangleCount() * 2, walls->triangleCount()) << kind;
        // Same shape here means the same bounding box, to within 0.01 on x, y and z, so a house
        // keeps its size and place when the plain mesh takes over.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(walls->lowDetail->boundsMin[axis], walls->boundsMin[axis], 0.01f) << kind;
            EXPECT_NEAR(walls->lowDetail->boundsMax[axis], walls->boundsMax[axis], 0.01f) << kind;
        }
    }
}

}
