#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Triangles for static ground and scenery, found by name ("asset:NAME") like every other asset.
class CollisionMesh final : public Asset {
public:
    explicit CollisionMesh(std::string name) : Asset(std::move(name)) {}

    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices; // three per triangle

    std::size_t triangleCount() const { return indices.size() / 3; }
    // What makes the mesh unusable (no triangles, a loose index); empty when it is sound.
    std::string problem() const;
};

}
