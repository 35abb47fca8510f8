#include "content/recipes/ModelParts.h"
#include "content/recipes/Palette.h"

#include "platform/core/Asset.h"
#include "platform/render/MeshBuilder.h"

// The ground of the streets, centred on the crossing of two 12 m wide roads (one along Z, one along
// X, each 132 m long), with raised pavements 3.5 m wide along every side. Houses stand behind the
// pavements, their fronts 9.5 m from the middle of the road (see Streets.json).

namespace content {

namespace {
constexpr float kRoad = 6.0f;     // half the road's width
constexpr float kPavement = 9.5f; // where the pavement ends and the houses begin
constexpr float kLength = 66.0f;  // from the crossing to the end of each road
constexpr float kKerb = 0.15f;
}

void addStreetMeshes(engine::AssetRegistry& assets) {
    {
        engine::MeshBuilder b;
        b.setUvScale(0.25f);
        const float e = kLength + 14.0f;
        b.quad({-e, 0.0f, -e}, {-e, 0.0f, e}, {e, 0.0f, e}, {e, 0.0f, -e});
        assets.add(b.build("street_road"));
    }
    {
        // Four corners of pavement, each an L along both roads, on kerb stones.
        engine::MeshBuilder b;
        b.setUvScale(0.5f);
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const float alongZ = (kLength - kRoad) * 0.5f + kRoad;
                b.box({sx * (kRoad + kPavement) * 0.5f, kKerb * 0.5f, sz * alongZ},
                      {kPavement - kRoad, kKerb, kLength - kRoad});
                const float alongX = (kLength - kPavement) * 0.5f + kPavement;
                b.box({sx * alongX, kKerb * 0.5f, sz * (kRoad + kPavement) * 0.5f},
                      {kLength - kPavement, kKerb, kPavement - kRoad});
            }
        assets.add(b.build("street_pavements"));
    }
    {
        // Granite kerbs along every pavement edge that meets the road ("stone").
        engine::MeshBuilder b;
        b.setUvScale(0.5f);
        b.setColor(linear(0xbdb6aa));
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const float alongZ = (kLength - kRoad) * 0.5f + kRoad;
                b.box({sx * (kRoad + 0.12f), kKerb * 0.5f + 0.005f, sz * alongZ},
                      {0.25f, kKerb + 0.01f, kLength - kRoad});
                const float alongX = (kLength - kRoad) * 0.5f + kRoad;
                b.box({sx * alongX, kKerb * 0.5f + 0.005f, sz * (kRoad + 0.12f)},
                      {kLength - kRoad, kKerb + 0.01f, 0.25f});
            }
        // Zebra crossings over both roads on each side of the crossing.
        b.setColor(linear(0xf0eee8));
        for (float s : {-1.0f, 1.0f})
            for (int i = 0; i < 7; ++i) {
                const float t = -kRoad + 0.9f + 1.7f * static_cast<float>(i);
                b.box({t, 0.005f, s * (kPavement + 2.0f)}, {0.8f, 0.01f, 3.0f});
                b.box({s * (kPavement + 2.0f), 0.005f, t}, {3.0f, 0.01f, 0.8f});
            }
        assets.add(b.build("street_kerbs"));
    }
}

}
