#pragma once

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

// Builds faceted low-poly meshes from primitives. Every face is flat-shaded; texture coordinates are
// projected from the mesh's own space along each face's main axis, so a texture keeps one size on
// every part (`uvScale` repeats per metre). Shapes are placed by the current transform and take the
// current vertex colour.
class MeshBuilder {
public:
    void setTransform(const Mat4& transform) { transform_ = transform; }
    const Mat4& transform() const { return transform_; }
    void setColor(const Color& linear);
    void setUvScale(float repeatsPerMetre) { uvScale_ = repeatsPerMetre; }

    // Corners counter-clockwise seen from the front.
    void triangle(const Vec3& a, const Vec3& b, const Vec3& c);
    void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
    void box(const Vec3& center, const Vec3& size);
    // A box standing on `base` whose footprint (x, z) narrows or widens from bottom to top.
    void taperedBox(const Vec3& base, const Vec2& bottom, const Vec2& top, float height);
    // A `sides`-sided column standing on `base`; a top radius of 0 makes a cone.
    void prism(const Vec3& base, float bottomRadius, float topRadius, float height, int sides);
    // A column from `from` to `to` (any direction) whose radius changes along it; a closed end at each
    // end with a radius above 0.
    void tube(const Vec3& from, const Vec3& to, float fromRadius, float toRadius, int sides);
    // An ellipsoid with `rings` bands from pole to pole and `segments` around; with `keepRings` below
    // `rings`, only that many bands from the top pole (a dome, open below).
    void ellipsoid(const Vec3& center, const Vec3& radii, int rings, int segments, int keepRings = -1);
    // What is added between these two calls is a face group of the mesh (see FaceGroup): it lies on the
    // plane through `point` with the outward `normal`, both in the current transform's space. Groups
    // do not nest; throws std::logic_error when they would, or when a mesh would have too many.
    void beginFaceGroup(const Vec3& point, const Vec3& normal, float slack);
    void endFaceGroup();
    // Everything of `other`, placed by the current transform, keeping its colours (not its face groups:
    // its triangles are drawn from every side).
    void append(const Mesh& other);

    bool empty() const { return mesh_.vertices.empty(); }
    // The mesh so far, with its bounds, as an asset called `name`.
    std::shared_ptr<Mesh> build(std::string name) const;

private:
    void emit(const Vec3& a, const Vec3& b, const Vec3& c);

    Mesh mesh_{""};
    Mat4 transform_{1.0f};
    glm::u8vec4 color_{255, 255, 255, 255};
    float uvScale_ = 1.0f;
    std::optional<FaceGroup> openGroup_;
};

}
