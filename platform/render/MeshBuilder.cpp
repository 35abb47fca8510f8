/*
 * Turns shapes into flat-shaded triangles in one growing mesh. The larger shapes break down into
 * quads and triangles, which apply the current transform, correct the winding and append vertices
 * with the normal, texture coordinates and colour of that moment. Changing transform, colour or UV
 * scale therefore affects only what is added later. Face groups record a range of the index list
 * while shapes are added between begin and end, and the finished mesh is a copy.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>
#include <stdexcept>

namespace engine {

namespace {
// Clamps first so the byte cannot wrap, then rounds: 0.5 gives 127.5 and so 128, and 1.3 gives
// 255.
std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Texture coordinates on the plane across the face's strongest axis.
Vec2 project(const Vec3& p, const Vec3& n) {
    // Ties go to y, then x, so a face at 45 degrees gets a definite plane. A floor with normal (0,
    // 1, 0) takes its coordinates from x and z.
    const Vec3 a = glm::abs(n);
    if (a.y >= a.x && a.y >= a.z) return {p.x, p.z};
    if (a.x >= a.z) return {p.z, p.y};
    return {p.x, p.y};
}
}

void MeshBuilder::setColor(const Color& c) {
    color_ = {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Expects corners already in the mesh's space. Each triangle gets three vertices of its own, since
// sharing them with a neighbour at another angle would need one normal for both.
void MeshBuilder::emit(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 cross = glm::cross(b - a, c - a);
    const float area = glm::length(cross);
    if (area < 1e-12f) return; // degenerate: nothing to see, and no normal to give it
    const Vec3 n = cross / area;
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (const Vec3& p : {a, b, c})
        mesh_.vertices.push_back({p, n, project(p, n) * uvScale_, color_});
    mesh_.indices.insert(mesh_.indices.end(), {first, first + 1, first + 2});
}

void MeshBuilder::beginFaceGroup(const Vec3& point, const Vec3& normal, float slack) {
    if (openGroup_) throw std::logic_error("face groups do not nest");
    if (mesh_.faceGroups.size() >= Mesh::kMaxFaceGroups) throw std::logic_error("too many face groups");
    FaceGroup& g = openGroup_.emplace();
    g.firstIndex = static_cast<std::uint32_t>(mesh_.indices.size());
    g.point = Vec3(transform_ * Vec4(point, 1.0f));
    // The inverse transpose keeps the normal square to the face under uneven scaling. With x
    // scaled by 2, the normal (1, 1, 0) becomes (0.5, 1, 0) before normalizing, still
    // perpendicular to the stretched edge (2, -1, 0); the plain matrix would give (2, 1, 0), which
    // is not.
    g.normal = glm::normalize(glm::transpose(glm::inverse(glm::mat3(transform_))) * normal);
    g.slack = slack;
}

void MeshBuilder::endFaceGroup() {
    if (!openGroup_) throw std::logic_error("no face group to end");
    openGroup_->indexCount = static_cast<std::uint32_t>(mesh_.indices.size()) - openGroup_->firstIndex;
    // A group whose shapes added no indices, for example because they were all degenerate, is
    // dropped and takes none of the limited places.
    if (openGroup_->indexCount > 0) mesh_.faceGroups.push_back(*openGroup_);
    openGroup_.reset();
}

void MeshBuilder::triangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    auto place = [&](const Vec3& p) { return Vec3(transform_ * Vec4(p, 1.0f)); };
    Vec3 pa = place(a), pb = place(b), pc = place(c);
    // A mirroring transform turns the winding inside out; put it back.
    if (glm::determinant(glm::mat3(transform_)) < 0.0f) std::swap(pb, pc);
    emit(pa, pb, pc);
}

void MeshBuilder::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    auto place = [&](const Vec3& p) { return Vec3(transform_ * Vec4(p, 1.0f)); };
    Vec3 p[4] = {place(a), place(b), place(c), place(d)};
    // Swapping the second and fourth corners reverses the winding but keeps the 0-2 diagonal along
    // which the quad is split.
    if (glm::determinant(glm::mat3(transform_)) < 0.0f) std::swap(p[1], p[3]);
    // Sharing one normal requires both triangles to have area and the fourth corner to lie within
    // 1e-5 of the first triangle's plane. Otherwise each half goes through emit, which gives it
    // its own normal or drops it if it has collapsed. The area test comes first so the division by
    // it never sees zero.
    const Vec3 cross = glm::cross(p[1] - p[0], p[2] - p[0]);
    const float area = glm::length(cross);
    // A flat quad shares its four corners between its two triangles: fewer vertices to shade.
    if (area < 1e-12f || std::abs(glm::dot(cross / area, p[3] - p[0])) > 1e-5f ||
        glm::length(glm::cross(p[2] - p[0], p[3] - p[0])) < 1e-12f) {
        emit(p[0], p[1], p[2]);
        emit(p[0], p[2], p[3]);
        return;
    }
    const Vec3 n = cross / area;
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (const Vec3& corner : p)
        mesh_.vertices.push_back({corner, n, project(corner, n) * uvScale_, color_});
    mesh_.indices.insert(mesh_.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void MeshBuilder::box(const Vec3& center, const Vec3& size) {
    taperedBox(center - Vec3(0.0f, size.y * 0.5f, 0.0f), {size.x, size.z}, {size.x, size.z}, size.y);
}

void MeshBuilder::taperedBox(const Vec3& base, const Vec2& bottom, const Vec2& top, float height) {
    const Vec2 b = bottom * 0.5f, t = top * 0.5f;
    // Corners 0 to 3 go round the bottom and 4 to 7 round the top in the same order, so corner i +
    // 4 stands over corner i. The quads below rely on this order for their outward winding.
    const Vec3 c[8] = {base + Vec3(-b.x, 0, -b.y),      base + Vec3(b.x, 0, -b.y),
                       base + Vec3(b.x, 0, b.y),        base + Vec3(-b.x, 0, b.y),
                       base + Vec3(-t.x, height, -t.y), base + Vec3(t.x, height, -t.y),
                       base + Vec3(t.x, height, t.y),   base + Vec3(-t.x, height, t.y)};
    quad(c[4], c[7], c[6], c[5]); // top
    quad(c[0], c[1], c[2], c[3]); // bottom
    quad(c[0], c[4], c[5], c[1]); // back (-z)
    quad(c[2], c[6], c[7], c[3]); // front (+z)
    quad(c[1], c[5], c[6], c[2]); // right (+x)
    quad(c[3], c[7], c[4], c[0]); // left (-x)
}

// Works one side at a time, adding its wall and its slice of each cap. Angles start at +z and turn
// towards +x; the last side ends at a full turn, which meets the first.
void MeshBuilder::prism(const Vec3& base, float bottomRadius, float topRadius, float height, int sides) {
    sides = std::max(sides, 3);
    auto ring = [&](int i, float radius, float y) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        return base + Vec3(std::sin(a) * radius, y, std::cos(a) * radius);
    };
    const Vec3 top = base + Vec3(0.0f, height, 0.0f);
    for (int i = 0; i < sides; ++i) {
        const Vec3 b0 = ring(i, bottomRadius, 0.0f), b1 = ring(i + 1, bottomRadius, 0.0f);
        const Vec3 t0 = ring(i, topRadius, height), t1 = ring(i + 1, topRadius, height);
        if (topRadius > 0.0f) {
            // With a bottom radius of 0, b0 and b1 coincide: the quad's first half is dropped as
            // degenerate and the second remains, giving a cone standing on its tip.
            quad(b0, b1, t1, t0);
            triangle(top, t0, t1);
        } else {
            triangle(b0, b1, top);
        }
        if (bottomRadius > 0.0f) triangle(base, b1, b0);
    }
}

void MeshBuilder::tube(const Vec3& from, const Vec3& to, float fromRadius, float toRadius, int sides) {
    const Vec3 axis = to - from;
    const float length = glm::length(axis);
    if (length < 1e-6f) return;
    // Turn the prism's +Y onto the axis, about the axis perpendicular to both.
    const Vec3 dir = axis / length;
    const Vec3 pivot = glm::cross(kUp, dir);
    // Along the vertical the cross product vanishes and gives no pivot: an upward axis needs no
    // turn, and a downward one takes a half turn about kRight.
    Quat turn(1.0f, 0.0f, 0.0f, 0.0f);
    if (glm::length(pivot) > 1e-6f)
        turn = glm::angleAxis(std::acos(std::clamp(glm::dot(kUp, dir), -1.0f, 1.0f)), glm::normalize(pivot));
    else if (dir.y < 0.0f)
        turn = glm::angleAxis(std::numbers::pi_v<float>, kRight);
    const Mat4 saved = transform_;
    // Read right to left: the prism is turned, moved to `from`, then placed by the caller's
    // transform, which is put back afterwards.
    transform_ = saved * glm::translate(Mat4(1.0f), from) * glm::mat4_cast(turn);
    prism(Vec3(0.0f), fromRadius, toRadius, length, sides);
    transform_ = saved;
}

void MeshBuilder::ellipsoid(const Vec3& center, const Vec3& radii, int rings, int segments, int keepRings) {
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    const int last = keepRings < 0 ? rings : std::min(keepRings, rings);
    auto point = [&](int ring, int segment) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
        const float around =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / static_cast<float>(segments);
        const Vec3 unit(std::sin(polar) * std::sin(around), std::cos(polar),
                        std::sin(polar) * std::cos(around));
        return center + unit * radii;
    };
    // Ring 0 is the top pole. At either pole one edge of the patch shrinks to a point, so those
    // bands use triangles. With 4 rings and 6 segments, that is 6 triangles, two bands of 6 quads
    // and 6 more triangles, 36 triangles in all; keeping 2 rings leaves the upper half.
    for (int r = 0; r < last; ++r)
        for (int s = 0; s < segments; ++s) {
            const Vec3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
            if (r == 0)
                triangle(a, b, c);
            else if (r == rings - 1)
                triangle(a, b, d);
            else
                quad(a, b, c, d);
        }
}

// Only positions and colours are taken over. Normals and texture coordinates are worked out afresh
// under the current transform and UV scale, and each triangle takes its first corner's colour
// throughout, so smooth shading or blended colours in `other` become flat.
void MeshBuilder::append(const Mesh& other) {
    const glm::u8vec4 saved = color_;
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const Vertex& a = other.vertices[other.indices[i]];
        color_ = a.color;
        triangle(a.position, other.vertices[other.indices[i + 1]].position,
                 other.vertices[other.indices[i + 2]].position);
    }
    color_ = saved;
}

std::shared_ptr<Mesh> MeshBuilder::build(std::string name) const {
    if (openGroup_) throw std::logic_error("mesh " + name + " has a face group still open");
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->vertices = mesh_.vertices;
    mesh->indices = mesh_.indices;
    mesh->faceGroups = mesh_.faceGroups;
    mesh->recalculateBounds();
    return mesh;
}

}
