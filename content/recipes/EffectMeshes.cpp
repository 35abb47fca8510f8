#include "content/recipes/ModelParts.h"

#include "platform/core/Asset.h"
#include "platform/render/MeshBuilder.h"

// Shapes for short effects, white so each renderer's tint colours them: a unit cube for sparks (drawn
// long and thin) and a squat eight-sided puff for dust.

namespace content {

void addEffectMeshes(engine::AssetRegistry& assets) {
    {
        engine::MeshBuilder b;
        b.setColor({1.0f, 1.0f, 1.0f, 1.0f});
        b.box({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
        assets.add(b.build("effect_cube"));
    }
    {
        engine::MeshBuilder b;
        b.setColor({1.0f, 1.0f, 1.0f, 1.0f});
        b.prism({0.0f, -0.35f, 0.0f}, 0.4f, 0.25f, 0.7f, 8);
        assets.add(b.build("effect_puff"));
    }
}

}
