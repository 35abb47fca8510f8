#include "content/recipes/ModelParts.h"
#include "content/recipes/Palette.h"

#include "platform/core/Asset.h"
#include "platform/render/MeshBuilder.h"

// Markers that point things out, and the dust of a blow. Each stands on its origin ("painted").

namespace content {

void addMarkerMeshes(engine::AssetRegistry& assets) {
    using engine::Vec3;
    {
        // An arrow pointing down at what it marks, its tip on the origin.
        engine::MeshBuilder b;
        b.setColor(linear(0xf2c14e));
        b.prism({0.0f, 0.0f, 0.0f}, 0.0f, 0.55f, 0.7f, 4);
        b.box({0.0f, 1.1f, 0.0f}, {0.35f, 0.8f, 0.35f});
        assets.add(b.build("arrow_marker"));
    }
    {
        // A notice board on two posts, facing -Z, with a sheet pinned on.
        engine::MeshBuilder b;
        b.setColor(linear(0x6b4a2b));
        for (float x : {-0.9f, 0.9f})
            b.box({x, 0.9f, 0.0f}, {0.12f, 1.8f, 0.12f});
        b.box({0.0f, 1.55f, 0.0f}, {2.2f, 1.2f, 0.1f});
        b.setColor(linear(0xf3ead2));
        b.box({-0.35f, 1.6f, -0.06f}, {0.8f, 0.9f, 0.02f});
        b.setColor(linear(0xd9482b));
        b.box({0.55f, 1.75f, -0.06f}, {0.6f, 0.45f, 0.02f});
        assets.add(b.build("notice_board"));
    }
    {
        // A puff of dust thrown up where a blow lands.
        engine::MeshBuilder b;
        b.setColor(linear(0xc9b28a));
        b.ellipsoid({0.0f, 0.35f, 0.0f}, {0.5f, 0.35f, 0.5f}, 4, 8);
        b.ellipsoid({0.45f, 0.25f, 0.2f}, {0.3f, 0.25f, 0.3f}, 3, 6);
        b.ellipsoid({-0.35f, 0.3f, -0.25f}, {0.35f, 0.3f, 0.35f}, 3, 6);
        assets.add(b.build("hit_puff"));
    }
}

}
