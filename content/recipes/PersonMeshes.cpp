#include "content/recipes/ModelParts.h"
#include "content/recipes/Palette.h"

#include "platform/core/Asset.h"
#include "platform/render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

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
    {
        MeshBuilder b = start();
        b.prism({0.0f, -0.02f, 0.0f}, 0.055f, 0.05f, 0.11f, 7);
        add(assets, b, "person_neck");
    }
    {
        MeshBuilder b = start();
        b.ellipsoid({0.0f, 0.12f, 0.01f}, {0.1f, 0.125f, 0.11f}, 5, 8);
        b.box({0.0f, 0.1f, 0.115f}, {0.035f, 0.05f, 0.04f}); // nose
        for (float side : {-1.0f, 1.0f})
            b.ellipsoid({side * 0.1f, 0.11f, 0.0f}, {0.02f, 0.035f, 0.025f}, 3, 5); // ears
        b.setColor(linear(0x1a1412));
        for (float side : {-1.0f, 1.0f})
            b.box({side * 0.04f, 0.14f, 0.1f}, {0.03f, 0.025f, 0.03f}); // eyes
        b.box({0.0f, 0.06f, 0.1f}, {0.05f, 0.012f, 0.02f});             // mouth
        add(assets, b, "person_head");
    }
    {
        // Tipped back so it covers the back of the head and leaves the face free.
        MeshBuilder b = start();
        b.setTransform(glm::translate(engine::Mat4(1.0f), Vec3(0.0f, 0.13f, -0.005f)) *
                       glm::rotate(engine::Mat4(1.0f), glm::radians(-35.0f), Vec3(1.0f, 0.0f, 0.0f)));
        b.ellipsoid(Vec3(0.0f), {0.112f, 0.13f, 0.12f}, 5, 8, 3);
        add(assets, b, "person_hair_cap");
    }
    {
        MeshBuilder b = start();
        b.ellipsoid({0.0f, -0.01f, 0.0f}, {0.075f, 0.075f, 0.075f}, 3, 6); // shoulder
        b.tube({0.0f, 0.0f, 0.0f}, {0.0f, -0.28f, 0.0f}, 0.062f, 0.05f, 5);
        add(assets, b, "person_upper_arm");
    }
    {
        MeshBuilder b = start();
        b.tube({0.0f, 0.01f, 0.0f}, {0.0f, -0.24f, 0.0f}, 0.047f, 0.038f, 5);
        add(assets, b, "person_lower_arm");
    }
    {
        MeshBuilder b = start();
        b.box({0.0f, -0.055f, 0.005f}, {0.055f, 0.11f, 0.08f});
        add(assets, b, "person_hand");
    }
    {
        MeshBuilder b = start();
        b.tube({0.0f, 0.02f, 0.0f}, {0.0f, -0.42f, 0.0f}, 0.088f, 0.065f, 5);
        add(assets, b, "person_upper_leg");
    }
    {
        MeshBuilder b = start();
        b.tube({0.0f, 0.01f, 0.0f}, {0.0f, -0.4f, 0.0f}, 0.063f, 0.047f, 5);
        add(assets, b, "person_lower_leg");
    }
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
