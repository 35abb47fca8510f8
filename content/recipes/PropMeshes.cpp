/*
 * Builds each prop from a few simple solids and quads and adds it to the registry under its own
 * name. Every block starts a fresh builder, sets a colour before the shapes that are to carry it,
 * and builds the mesh at the end, so nothing leaks from one prop into the next. Some props are
 * split into two meshes modelled around the same origin, such as trunk and crown, stall frame and
 * awning, or fountain and water, and the halves only fit when placed at the same spot.
 */
#include "content/recipes/ModelParts.h"
#include "content/recipes/Palette.h"

#include "platform/core/Asset.h"
#include "platform/render/MeshBuilder.h"

#include <cmath>
#include <numbers>

// Street furniture and small things that several places share. Each stands on its origin.

namespace content {

namespace {
using engine::MeshBuilder;
using engine::Vec3;

// White is the starting colour, so shapes added before any other colour is set, such as the
// stall's posts and the fountain's water, stay untinted.
MeshBuilder start(float uvScale = 0.5f) {
    MeshBuilder b;
    b.setUvScale(uvScale);
    b.setColor({1.0f, 1.0f, 1.0f, 1.0f});
    return b;
}

void add(engine::AssetRegistry& assets, const MeshBuilder& b, const char* name) {
    assets.add(b.build(name));
}
}

void addPropMeshes(engine::AssetRegistry& assets) {
    {
        // A cast-iron street lamp with a warm glass lantern ("painted").
        MeshBuilder b = start();
        b.setColor(linear(0x2b2e31));
        b.prism({0.0f, 0.0f, 0.0f}, 0.16f, 0.12f, 0.5f, 8);
        b.tube({0.0f, 0.5f, 0.0f}, {0.0f, 4.2f, 0.0f}, 0.07f, 0.05f, 8);
        // The arm leaves the post a little below its top at 4.2 and reaches forward along +Z to
        // the lantern, which is centred at z 0.6.
        b.tube({0.0f, 4.0f, 0.0f}, {0.0f, 4.25f, 0.55f}, 0.035f, 0.035f, 6);
        b.prism({0.0f, 3.85f, 0.6f}, 0.12f, 0.2f, 0.38f, 6);
        // The cap starts at 4.23, where the lantern body ends (3.85 + 0.38), and narrows to a
        // point.
        b.prism({0.0f, 4.23f, 0.6f}, 0.24f, 0.0f, 0.16f, 6);
        b.setColor(linear(0xffe2a0));
        b.prism({0.0f, 3.88f, 0.6f}, 0.1f, 0.17f, 0.33f, 6);
        add(assets, b, "lamp_post");
    }
    {
        // A park bench of wooden slats on dark iron legs ("wood"; like every prop here, its parts take
        // their tones from vertex colours).
        MeshBuilder b = start(1.0f);
        b.setColor(linear(0x9a6e44));
        // Slats 0.12 deep are set 0.15 apart, which leaves gaps of 0.03 between them.
        for (int i = 0; i < 3; ++i)
            b.box({0.0f, 0.45f, -0.15f + 0.15f * static_cast<float>(i)}, {1.6f, 0.05f, 0.12f});
        for (int i = 0; i < 2; ++i)
            b.box({0.0f, 0.62f + 0.15f * static_cast<float>(i), -0.26f}, {1.6f, 0.1f, 0.04f});
        b.setColor(linear(0x444444));
        for (float x : {-0.7f, 0.7f}) {
            b.box({x, 0.22f, 0.0f}, {0.06f, 0.44f, 0.42f});
            b.box({x, 0.62f, -0.26f}, {0.06f, 0.4f, 0.05f});
        }
        add(assets, b, "bench");
    }
    {
        MeshBuilder b = start(1.0f);
        b.setColor(linear(0x6b4a30));
        // The trunk ends at 2.2 and its branch at 2.5, both above the crown's lowest point at 1.7
        // (3.2 - 1.5), so the leaves hide their ends. Raising the crown means raising these too.
        b.tube({0.0f, 0.0f, 0.0f}, {0.05f, 2.2f, 0.0f}, 0.2f, 0.12f, 7);
        b.tube({0.05f, 1.6f, 0.0f}, {0.6f, 2.5f, 0.2f}, 0.09f, 0.05f, 5);
        add(assets, b, "tree_trunk");
    }
    {
        MeshBuilder b = start(0.5f);
        b.setColor(linear(0xffffff));
        // Three overlapping clumps of different tone break up the outline and keep the crown from
        // reading as one ball.
        b.ellipsoid({0.0f, 3.2f, 0.0f}, {1.7f, 1.5f, 1.7f}, 5, 8);
        b.setColor(linear(0xd0e0b0));
        b.ellipsoid({0.7f, 3.9f, 0.4f}, {1.0f, 0.9f, 1.0f}, 4, 7);
        b.setColor(linear(0xb8cc98));
        b.ellipsoid({-0.6f, 3.6f, -0.5f}, {1.1f, 1.0f, 1.0f}, 4, 7);
        add(assets, b, "tree_crown");
    }
    {
        // A stone planter with a clipped shrub ("stone").
        MeshBuilder b = start(0.5f);
        b.setColor(linear(0xd8cfc0));
        b.taperedBox({0.0f, 0.0f, 0.0f}, {1.1f, 1.1f}, {1.2f, 1.2f}, 0.6f);
        b.setColor(linear(0x3f6e2a));
        b.ellipsoid({0.0f, 0.85f, 0.0f}, {0.55f, 0.45f, 0.55f}, 4, 7);
        add(assets, b, "planter");
    }
    {
        MeshBuilder b = start(1.0f);
        b.setColor(linear(0xb08456));
        // Two tapered halves meet at their widest, 0.34 at height 0.45, to give the barrel its
        // bulge.
        b.prism({0.0f, 0.0f, 0.0f}, 0.3f, 0.34f, 0.45f, 10);
        b.prism({0.0f, 0.45f, 0.0f}, 0.34f, 0.3f, 0.45f, 10);
        b.setColor(linear(0x3a3a3a));
        // The hoops must stand proud of the staves: at height 0.1 the barrel's radius is about
        // 0.309, while the hoop starts at 0.325.
        for (float y : {0.1f, 0.8f})
            b.prism({0.0f, y, 0.0f}, 0.325f, 0.335f, 0.06f, 10);
        add(assets, b, "barrel");
    }
    {
        MeshBuilder b = start(1.0f);
        b.setColor(linear(0xc49a62));
        b.box({0.0f, 0.4f, 0.0f}, {0.8f, 0.8f, 0.8f});
        b.setColor(linear(0x8a643c));
        // The battens are 0.84 wide around a crate of 0.8, so they stick out 0.02 on each side
        // instead of sharing its faces.
        for (float y : {0.1f, 0.7f})
            b.box({0.0f, y, 0.0f}, {0.84f, 0.08f, 0.84f});
        add(assets, b, "crate");
    }
    {
        // A market stall's frame and counter with its fruit ("wood").
        MeshBuilder b = start(1.0f);
        for (float x : {-1.4f, 1.4f})
            for (float z : {-0.8f, 0.8f})
                b.box({x, 1.2f, z}, {0.1f, 2.4f, 0.1f});
        b.box({0.0f, 0.9f, 0.6f}, {2.9f, 0.08f, 0.7f});
        b.setColor(linear(0xd9a441));
        // The fruit sinks slightly into the counter, whose top is at 0.94, because its lowest
        // point is 1.02 - 0.12 = 0.90; this way none of it seems to float.
        for (int i = 0; i < 5; ++i)
            b.ellipsoid({-1.1f + 0.55f * static_cast<float>(i), 1.02f, 0.6f}, {0.22f, 0.12f, 0.22f}, 3, 6);
        add(assets, b, "stall_frame");
    }
    {
        // Its striped canvas roof ("awning").
        MeshBuilder b = start(1.0f);
        const int stripes = 8;
        // Each stripe has quads of its own, so the colour changes sharply at its edge instead of
        // blending. Stripes are 0.4 wide: the first runs from -1.6 to -1.2.
        for (int i = 0; i < stripes; ++i) {
            b.setColor(i % 2 ? linear(0xf4efe4) : linear(0xc8302c));
            const float x0 = -1.6f + 3.2f * static_cast<float>(i) / stripes;
            const float x1 = -1.6f + 3.2f * static_cast<float>(i + 1) / stripes;
            // Back slope, front slope and hanging front edge, in that order. The corners of each
            // run counter-clockwise seen from outside, and a changed quad has to keep that order
            // to face the same way.
            b.quad({x0, 2.4f, -1.0f}, {x0, 2.75f, 0.0f}, {x1, 2.75f, 0.0f}, {x1, 2.4f, -1.0f});
            b.quad({x0, 2.75f, 0.0f}, {x0, 2.4f, 1.1f}, {x1, 2.4f, 1.1f}, {x1, 2.75f, 0.0f});
            b.quad({x0, 2.4f, 1.1f}, {x0, 2.15f, 1.1f}, {x1, 2.15f, 1.1f}, {x1, 2.4f, 1.1f});
        }
        add(assets, b, "stall_awning");
    }
    {
        // A round town fountain: basin, column and bowl ("stone"), with its water apart.
        MeshBuilder b = start(0.5f);
        b.setColor(linear(0xd9d0c0));
        b.prism({0.0f, 0.0f, 0.0f}, 3.2f, 3.2f, 0.7f, 16);
        b.setColor(linear(0xc4b9a6));
        // Column, bowl and spout are stacked by height: the bowl starts at 2.2 where the column
        // ends, and the spout at 2.55, which is 2.2 + 0.35.
        b.prism({0.0f, 0.0f, 0.0f}, 0.5f, 0.4f, 2.2f, 8);
        b.prism({0.0f, 2.2f, 0.0f}, 0.4f, 1.2f, 0.35f, 12);
        b.prism({0.0f, 2.55f, 0.0f}, 0.2f, 0.1f, 0.9f, 8);
        add(assets, b, "fountain");
    }
    {
        MeshBuilder b = start(0.25f);
        b.prism({0.0f, 0.6f, 0.0f}, 2.95f, 2.95f, 0.05f, 16);
        b.prism({0.0f, 2.5f, 0.0f}, 1.1f, 1.1f, 0.06f, 12);
        add(assets, b, "fountain_water");
    }
    {
        // A stack of old tyres with a painted top that lines a race track ("painted").
        MeshBuilder b = start(1.0f);
        b.setColor(linear(0x1e1e1f));
        for (int i = 0; i < 3; ++i)
            b.prism({0.0f, 0.3f * static_cast<float>(i), 0.0f}, 0.4f, 0.4f, 0.28f, 10);
        b.setColor(linear(0xf0f0f0));
        // The painted band is 0.01 wider than the tyres, so it shows around the top one instead of
        // coinciding with its side.
        b.prism({0.0f, 0.6f, 0.0f}, 0.41f, 0.41f, 0.12f, 10);
        add(assets, b, "tyre_stack");
    }
}

}
