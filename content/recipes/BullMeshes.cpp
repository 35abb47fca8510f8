/*
 * Builds the bull as separate meshes, one per body part, and registers each under its own bull_
 * name. Every part gets a fresh builder, so no colour or transform carries over from one part to
 * the next. Most shapes stay white, and details such as hooves, nostrils, eyes and the tail tuft
 * switch colour. Within a part, simple solids are sunk into one another instead of being joined at
 * their edges.
 */
#include "content/recipes/ModelParts.h"
#include "content/recipes/Palette.h"

#include "platform/core/Asset.h"
#include "platform/render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

// The bull's body parts, each in the space of the bone that carries it (see BullModel.json): the bone's
// origin is its joint, the bull faces +Z, and legs and tail hang along -Y in the rest pose. Skin
// textures repeat once a metre on every part, so a hide looks alike from head to tail.

namespace content {

namespace {
using engine::MeshBuilder;
using engine::Vec2;
using engine::Vec3;

const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The builder keeps its colour until the next setColor, so a part that tints one shape has to set
// white again before adding more hide.
MeshBuilder start() {
    MeshBuilder b;
    b.setUvScale(1.0f);
    b.setColor(kWhite);
    return b;
}

void add(engine::AssetRegistry& assets, const MeshBuilder& b, const char* name) {
    assets.add(b.build(name));
}

// ankleY is the top of the hoof in the leg bone's space: the box starts 0.1 lower and rises 0.1.
// With -0.39 the sole lies at -0.49, and a shank ending at -0.4 sinks 0.01 into the hoof. White is
// restored for whatever the caller adds next.
void hoof(MeshBuilder& b, float ankleY) {
    b.setColor(linear(0x2a2420));
    b.taperedBox({0.0f, ankleY - 0.1f, 0.02f}, {0.17f, 0.2f}, {0.14f, 0.15f}, 0.1f);
    b.setColor(kWhite);
}

// side is -1 or 1 and flips only x, so both horns come from one set of points as mirror images.
void horn(engine::AssetRegistry& assets, const char* name, float side) {
    MeshBuilder b = start();
    const Vec3 points[] = {
        {0.0f, 0.0f, 0.0f}, {0.15f, 0.04f, 0.02f}, {0.27f, 0.14f, 0.07f}, {0.31f, 0.29f, 0.17f}};
    // One radius per point: each segment ends with the radius the next one starts with, which
    // avoids steps, and the final 0 closes the horn to a tip.
    const float radii[] = {0.075f, 0.06f, 0.04f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        const Vec3 from = points[i] * Vec3(side, 1.0f, 1.0f), to = points[i + 1] * Vec3(side, 1.0f, 1.0f);
        b.tube(from, to, radii[i], radii[i + 1], 7);
    }
    add(assets, b, name);
}
}

void addBullMeshes(engine::AssetRegistry& assets) {
    {
        MeshBuilder b = start();
        b.ellipsoid({0.0f, 0.02f, -0.08f}, {0.4f, 0.4f, 0.48f}, 6, 10);
        add(assets, b, "bull_hips");
    }
    {
        MeshBuilder b = start();
        b.ellipsoid({0.0f, -0.02f, 0.0f}, {0.46f, 0.47f, 0.46f}, 6, 10);
        add(assets, b, "bull_belly");
    }
    {
        MeshBuilder b = start();
        b.ellipsoid({0.0f, 0.02f, 0.05f}, {0.52f, 0.56f, 0.52f}, 7, 10);
        // Its top is at 0.36 + 0.27 = 0.63, just above the chest's 0.02 + 0.56 = 0.58.
        b.ellipsoid({0.0f, 0.36f, -0.06f}, {0.36f, 0.27f, 0.42f}, 5, 9); // the hump
        add(assets, b, "bull_chest");
    }
    {
        MeshBuilder b = start();
        b.ellipsoid({0.0f, -0.02f, 0.12f}, {0.34f, 0.38f, 0.32f}, 6, 9);
        add(assets, b, "bull_neck");
    }
    {
        MeshBuilder b = start();
        b.ellipsoid({0.0f, 0.06f, 0.02f}, {0.29f, 0.27f, 0.3f}, 6, 9); // skull
        // The snout reaches forward and a little down.
        b.setTransform(glm::translate(engine::Mat4(1.0f), Vec3(0.0f, 0.0f, 0.12f)) *
                       glm::rotate(engine::Mat4(1.0f), glm::radians(100.0f), Vec3(1.0f, 0.0f, 0.0f)));
        // The box grows along its own +Y, which the 100 degree turn points forward and 10 degrees
        // below level. The turn applies before the shift, so the far end lands near y -0.07, z
        // 0.53.
        b.taperedBox(Vec3(0.0f), {0.38f, 0.34f}, {0.3f, 0.26f}, 0.42f);
        // Without this reset the ears would be turned and shifted along with the snout.
        b.setTransform(engine::Mat4(1.0f));
        // Ears stand out sideways below the horns.
        for (float side : {-1.0f, 1.0f})
            b.ellipsoid({side * 0.33f, 0.08f, -0.06f}, {0.12f, 0.045f, 0.07f}, 3, 6);
        add(assets, b, "bull_head");
    }
    {
        // Nose pad with two nostrils, at the tip of the snout.
        MeshBuilder b = start();
        b.taperedBox({0.0f, -0.1f, 0.0f}, {0.32f, 0.12f}, {0.28f, 0.1f}, 0.2f);
        b.setColor(linear(0x120c0b));
        for (float side : {-1.0f, 1.0f})
            b.box({side * 0.07f, 0.0f, 0.06f}, {0.05f, 0.05f, 0.02f});
        add(assets, b, "bull_nose");
    }
    {
        // White eyeballs with dark pupils looking ahead.
        MeshBuilder b = start();
        for (float side : {-1.0f, 1.0f}) {
            b.setColor(linear(0xf2eee4));
            b.ellipsoid({side * 0.22f, 0.0f, 0.0f}, {0.06f, 0.06f, 0.06f}, 4, 6);
            b.setColor(linear(0x0a0a0a));
            // The pupil reaches z 0.07 against the eyeball's 0.06, so it shows through the front
            // instead of being buried.
            b.ellipsoid({side * 0.245f, 0.005f, 0.03f}, {0.04f, 0.04f, 0.04f}, 4, 6);
        }
        add(assets, b, "bull_eyes");
    }
    horn(assets, "bull_horn_l", -1.0f);
    horn(assets, "bull_horn_r", 1.0f);
    {
        MeshBuilder b = start();
        // A positive turn about X lowers the +Z end, so the jaw hangs slightly open.
        b.setTransform(glm::rotate(engine::Mat4(1.0f), glm::radians(12.0f), Vec3(1.0f, 0.0f, 0.0f)));
        b.box({0.0f, -0.03f, 0.16f}, {0.26f, 0.1f, 0.34f});
        add(assets, b, "bull_jaw");
    }
    {
        MeshBuilder b = start();
        b.tube({0.0f, 0.0f, 0.0f}, {0.0f, -0.35f, -0.12f}, 0.05f, 0.035f, 6);
        add(assets, b, "bull_tail_upper");
    }
    {
        MeshBuilder b = start();
        // Starts at the 0.035 radius where the upper tail ends, so the thickness matches across
        // the joint.
        b.tube({0.0f, 0.0f, 0.0f}, {0.0f, -0.33f, -0.02f}, 0.035f, 0.025f, 6);
        b.setColor(linear(0x3a3330));
        b.ellipsoid({0.0f, -0.4f, -0.02f}, {0.07f, 0.12f, 0.07f}, 4, 6); // the tuft
        add(assets, b, "bull_tail_lower");
    }
    {
        MeshBuilder b = start();
        b.ellipsoid({0.0f, 0.04f, 0.0f}, {0.2f, 0.26f, 0.23f}, 5, 8); // shoulder
        b.tube({0.0f, 0.0f, 0.0f}, {0.0f, -0.44f, 0.0f}, 0.17f, 0.11f, 8);
        add(assets, b, "bull_leg_front_upper");
    }
    {
        MeshBuilder b = start();
        // Begins 0.02 above its joint and is thinner than the upper leg's 0.11 end, so the two can
        // overlap at the knee.
        b.tube({0.0f, 0.02f, 0.0f}, {0.0f, -0.4f, 0.0f}, 0.1f, 0.075f, 7);
        hoof(b, -0.39f);
        add(assets, b, "bull_leg_front_lower");
    }
    {
        MeshBuilder b = start();
        b.ellipsoid({0.0f, -0.12f, 0.0f}, {0.2f, 0.32f, 0.27f}, 5, 8); // thigh
        b.tube({0.0f, -0.1f, 0.0f}, {0.0f, -0.5f, 0.0f}, 0.15f, 0.1f, 8);
        add(assets, b, "bull_leg_hind_upper");
    }
    {
        MeshBuilder b = start();
        b.tube({0.0f, 0.02f, 0.0f}, {0.0f, -0.43f, -0.04f}, 0.095f, 0.07f, 7);
        hoof(b, -0.42f);
        add(assets, b, "bull_leg_hind_lower");
    }
}

}
