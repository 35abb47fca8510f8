#include "content/recipes/ModelParts.h"
#include "content/recipes/Palette.h"

#include "platform/core/Asset.h"
#include "platform/render/MeshBuilder.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

// A person's body parts in the space of the bone that carries each (see PersonModel.json): the joint
// at the origin, facing +Z, arms and legs hanging along -Y in the rest pose. Both sides share one
// mesh per part. Skin, clothes and hair are white here; every person's tints colour them.

namespace content {

namespace {
using engine::MeshBuilder;
using engine::Vec3;

const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

MeshBuilder start() {
    MeshBuilder b;
    b.setUvScale(2.0f);
    b.setColor(kWhite);
    return b;
}

void add(engine::AssetRegistry& assets, const MeshBuilder& b, const char* name) {
    assets.add(b.build(name));
}

// Beyond these distances from the eye, a part is drawn with fewer sides: a crowd is mostly far away.
constexpr float kMiddleDistance = 14.0f, kFarDistance = 35.0f;

// A part in full up close, plainer beyond kMiddleDistance and plainer still beyond kFarDistance:
// `shape` builds it at level 0, 1 or 2.
void addWithStandIns(engine::AssetRegistry& assets, const char* name,
                     const std::function<void(MeshBuilder&, int level)>& shape) {
    std::shared_ptr<engine::Mesh> meshes[3];
    for (int level = 0; level < 3; ++level) {
        MeshBuilder b = start();
        shape(b, level);
        meshes[level] = b.build(level == 0 ? name : std::string(name) + (level == 1 ? "_middle" : "_far"));
    }
    meshes[0]->lowDetail = meshes[1];
    meshes[0]->lowDetailBeyond = kMiddleDistance;
    meshes[1]->lowDetail = meshes[2];
    meshes[1]->lowDetailBeyond = kFarDistance;
    meshes[2]->averagedTexture = true; // cloth, skin and hair are a pixel or two across from there
    assets.add(meshes[0]);
}

// Sides of a limb at each level of detail.
int limbSides(int level) {
    return 5 - level;
}
}

void addPersonMeshes(engine::AssetRegistry& assets) {
    {
        MeshBuilder b = start();
        b.box({0.0f, -0.03f, 0.0f}, {0.34f, 0.2f, 0.2f});
        add(assets, b, "person_pelvis");
    }
    {
        MeshBuilder b = start();
        b.taperedBox({0.0f, -0.04f, 0.0f}, {0.32f, 0.19f}, {0.34f, 0.2f}, 0.24f);
        add(assets, b, "person_belly");
    }
    {
        MeshBuilder b = start();
        b.taperedBox({0.0f, 0.0f, 0.0f}, {0.34f, 0.2f}, {0.42f, 0.22f}, 0.26f);
        add(assets, b, "person_chest");
    }
    addWithStandIns(assets, "person_neck", [](MeshBuilder& b, int level) {
        b.prism({0.0f, -0.02f, 0.0f}, 0.055f, 0.05f, 0.11f, level == 0 ? 7 : 4);
    });
    addWithStandIns(assets, "person_head", [](MeshBuilder& b, int level) {
        const int rings[] = {5, 4, 3}, segments[] = {8, 6, 4};
        b.ellipsoid({0.0f, 0.12f, 0.01f}, {0.1f, 0.125f, 0.11f}, rings[level], segments[level]);
        if (level == 0) {
            b.box({0.0f, 0.1f, 0.115f}, {0.035f, 0.05f, 0.04f}); // nose
            for (float side : {-1.0f, 1.0f})
                b.ellipsoid({side * 0.1f, 0.11f, 0.0f}, {0.02f, 0.035f, 0.025f}, 3, 5); // ears
        }
        if (level == 2) return; // a face is a dot or two from there
        b.setColor(linear(0x1a1412));
        for (float side : {-1.0f, 1.0f})
            b.box({side * 0.04f, 0.14f, 0.1f}, {0.03f, 0.025f, 0.03f});     // eyes
        if (level == 0) b.box({0.0f, 0.06f, 0.1f}, {0.05f, 0.012f, 0.02f}); // mouth
    });
    addWithStandIns(assets, "person_hair_cap", [](MeshBuilder& b, int level) {
        // Tipped back so it covers the back of the head and leaves the face free.
        b.setTransform(glm::translate(engine::Mat4(1.0f), Vec3(0.0f, 0.13f, -0.005f)) *
                       glm::rotate(engine::Mat4(1.0f), glm::radians(-35.0f), Vec3(1.0f, 0.0f, 0.0f)));
        const int segments[] = {8, 6, 4};
        b.ellipsoid(Vec3(0.0f), {0.112f, 0.13f, 0.12f}, 5, segments[level], 3);
    });
    addWithStandIns(assets, "person_upper_arm", [](MeshBuilder& b, int level) {
        if (level < 2) b.ellipsoid({0.0f, -0.01f, 0.0f}, {0.075f, 0.075f, 0.075f}, 3 - level, 6 - 2 * level);
        b.tube({0.0f, 0.0f, 0.0f}, {0.0f, -0.28f, 0.0f}, 0.062f, 0.05f, limbSides(level));
    });
    addWithStandIns(assets, "person_lower_arm", [](MeshBuilder& b, int level) {
        b.tube({0.0f, 0.01f, 0.0f}, {0.0f, -0.24f, 0.0f}, 0.047f, 0.038f, limbSides(level));
    });
    {
        MeshBuilder b = start();
        b.box({0.0f, -0.055f, 0.005f}, {0.055f, 0.11f, 0.08f});
        add(assets, b, "person_hand");
    }
    addWithStandIns(assets, "person_upper_leg", [](MeshBuilder& b, int level) {
        b.tube({0.0f, 0.02f, 0.0f}, {0.0f, -0.42f, 0.0f}, 0.088f, 0.065f, limbSides(level));
    });
    addWithStandIns(assets, "person_lower_leg", [](MeshBuilder& b, int level) {
        b.tube({0.0f, 0.01f, 0.0f}, {0.0f, -0.4f, 0.0f}, 0.063f, 0.047f, limbSides(level));
    });
    {
        MeshBuilder b = start();
        b.taperedBox({0.0f, -0.07f, 0.045f}, {0.1f, 0.25f}, {0.08f, 0.2f}, 0.08f);
        add(assets, b, "person_foot");
    }
    {
        // The stick of the flag, held in the fist and pointing forward.
        MeshBuilder b = start();
        b.tube({0.0f, 0.0f, -0.12f}, {0.0f, 0.0f, 0.85f}, 0.018f, 0.015f, 5);
        add(assets, b, "flag_stick");
    }
    {
        // The cloth hangs from the stick; both faces are drawn.
        MeshBuilder b = start();
        const Vec3 a{0.0f, 0.0f, -0.05f}, c{0.0f, 0.0f, 0.8f}, d{0.0f, -0.75f, 0.9f}, e{0.0f, -0.8f, -0.1f};
        b.quad(a, e, d, c);
        b.quad(a, c, d, e);
        add(assets, b, "flag_sheet");
    }
}

}
