#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <memory>

namespace engine {

// Draws a mesh with a shared material at its object's placement.
class MeshRenderer final : public Component {
    COMPONENT(MeshRenderer)

public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    Color tint;              // this renderer only: multiplies the material (a person's shirt colour)
    bool castShadows = true; // false for flat ground and decals
};

}
