#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// One corner of a triangle as the renderer reads it.
struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    glm::u8vec4 color{255, 255, 255, 255}; // linear, multiplies the material
};

// Triangles built in code, shared by every renderer that draws them. Front faces wind
// counter-clockwise about their outward normal.
class Mesh final : public Asset {
public:
    explicit Mesh(std::string name) : Asset(std::move(name)) {}

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices; // three per triangle
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};
    // Raised after the vertices change, so the renderer uploads the mesh again.
    int version = 0;
    // Farther than `lowDetailBeyond` metres from the eye (0: never), `lowDetail` is drawn in its
    // place (which may have a plainer stand-in of its own farther out), or nothing when it is null.
    std::shared_ptr<Mesh> lowDetail;
    float lowDetailBeyond = 0.0f;

    // Fits the bounds to the vertices.
    void recalculateBounds();
    std::size_t triangleCount() const { return indices.size() / 3; }
};

}
