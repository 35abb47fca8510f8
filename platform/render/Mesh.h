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

// A run of a mesh's triangles that lie on one flat face (a house's back wall and the windows on it):
// from behind that face none of them can be seen, so the renderer leaves them out before drawing.
// `slack` (a sine) widens "in front" for what stands proud of the face and shows past its edges to an
// eye a little behind its plane.
struct FaceGroup {
    std::uint32_t firstIndex = 0, indexCount = 0;
    Vec3 point{0.0f};  // on the face's plane
    Vec3 normal{0.0f}; // outward, unit length
    float slack = 0.0f;

    // Whether an eye at `eye` (in the mesh's space) may see any of the group.
    bool seenFrom(const Vec3& eye) const {
        const Vec3 toEye = eye - point;
        return glm::dot(toEye, normal) >= -slack * glm::length(toEye);
    }
};

// Triangles built in code, shared by every renderer that draws them. Front faces wind
// counter-clockwise about their outward normal.
class Mesh final : public Asset {
public:
    explicit Mesh(std::string name) : Asset(std::move(name)) {}

    // At most this many face groups a mesh: the renderer keeps which are left out as bits.
    static constexpr std::size_t kMaxFaceGroups = 32;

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
    // Drawn with its material's texture's average colour in place of the texture (no texture lookup
    // for each pixel): for far stand-ins, whose texture's grain is finer than a pixel.
    bool averagedTexture = false;
    // Runs of `indices` on one face each, in index order, not overlapping; what no group holds is drawn
    // from every side.
    std::vector<FaceGroup> faceGroups;

    // Fits the bounds to the vertices.
    void recalculateBounds();
    std::size_t triangleCount() const { return indices.size() / 3; }
};

}
