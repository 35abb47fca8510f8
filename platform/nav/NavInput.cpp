/*
 * Turns colliders into the world-space geometry a navigation mesh is built from. Each shape is
 * first made into triangles in its own space, three corners each, and then moved by its collider's
 * transform. Ground, and shapes that need not be convex, stay triangles; a box, sphere or capsule
 * in the way is reduced to its outline seen from above and its lowest and highest y. add only
 * appends, so one NavInput gathers the whole scene.
 */
#include "platform/nav/NavInput.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kRings = 6;     // latitude bands of a sphere or capsule cap
constexpr int kSegments = 12; // around it

// Appends a triangle wound so that its normal (Recast's right-handed cross product) faces `outward`.
void addTriangle(std::vector<Vec3>& out, const Vec3& a, Vec3 b, Vec3 c, const Vec3& outward) {
    // Swapping two corners turns the normal round. The builder tells walkable ground by the upward
    // part of the normal, so a floor wound the wrong way would not count as ground.
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) std::swap(b, c);
    out.insert(out.end(), {a, b, c});
}

void addQuad(std::vector<Vec3>& out, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
             const Vec3& outward) {
    // The quad is split along a to c, so its corners must come in order round it.
    addTriangle(out, a, b, c, outward);
    addTriangle(out, a, c, d, outward);
}

// Local-space triangles of a collider's shape (its centre included, scale not yet applied).
void box(std::vector<Vec3>& out, const Vec3& centre, const Vec3& half) {
    // The bits of i pick the sides: 1 for +x, 2 for +y, 4 for +z. Corner 5 is at +x, -y, +z.
    auto corner = [&](int i) {
        return centre + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    };
    for (int axis = 0; axis < 3; ++axis) {
        // For axis 0 these are 2, 4 and 1, so the +x face takes corners 1, 3, 7 and 5, each one
        // bit from the next and thus in order round the face.
        const int u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3), side = 1 << axis;
        for (int s : {0, side}) {
            Vec3 outward(0.0f);
            outward[axis] = s ? 1.0f : -1.0f;
            addQuad(out, corner(s), corner(s | u), corner(s | u | v), corner(s | v), outward);
        }
    }
}

// A capsule along `axis` with `stretch` between its cap centres; a sphere when that is zero.
void rounded(std::vector<Vec3>& out, const Vec3& centre, float radius, float stretch, int axis) {
    const int a = std::clamp(axis, 0, 2), b = (a + 1) % 3, c = (a + 2) % 3;
    auto point = [&](int ring, int segment) {
        // ring 0 .. 2*kRings from one pole to the other; the two middle rings repeat the equator.
        const int r = ring <= kRings ? ring : ring - 1;
        const float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(2 * kRings);
        const float around = 2.0f * glm::pi<float>() * static_cast<float>(segment) / kSegments;
        Vec3 p(0.0f);
        // With radius 0.5 and stretch 1, ring 0 lies at -1, the two equators at -0.5 and 0.5, and
        // the last ring at 1.
        p[a] = -std::cos(polar) * radius + (ring <= kRings ? -stretch : stretch) * 0.5f;
        p[b] = std::sin(polar) * std::cos(around) * radius;
        p[c] = std::sin(polar) * std::sin(around) * radius;
        return p;
    };
    // 13 bands: 6 for each cap and one between the two equators, which is the capsule's straight
    // side.
    for (int ring = 0; ring <= 2 * kRings; ++ring)
        for (int s = 0; s < kSegments; ++s) {
            const Vec3 p0 = point(ring, s), p1 = point(ring, s + 1), p2 = point(ring + 1, s + 1),
                       p3 = point(ring + 1, s);
            Vec3 axisPoint(0.0f);
            // The nearest point on the line between the cap centres; the way from it to the middle
            // of the quad is outward on caps and side alike.
            axisPoint[a] = std::clamp((p0[a] + p2[a]) * 0.5f, -stretch * 0.5f, stretch * 0.5f);
            const Vec3 outward = (p0 + p2) * 0.5f - axisPoint;
            // At the first pole p0 and p1 are the same point, and on a sphere the middle band has
            // no height. Such triangles have no area and no direction, so they are left out.
            if (glm::length(glm::cross(p1 - p0, p2 - p0)) > 1e-9f)
                addTriangle(out, centre + p0, centre + p1, centre + p2, outward);
            if (glm::length(glm::cross(p2 - p0, p3 - p0)) > 1e-9f)
                addTriangle(out, centre + p0, centre + p2, centre + p3, outward);
        }
}

std::vector<Vec3> localTriangles(const ShapeDescription& spec) {
    std::vector<Vec3> out;
    switch (spec.kind) {
    case ShapeKind::Box:
        box(out, spec.center, spec.size * 0.5f);
        break;
    case ShapeKind::Sphere:
        rounded(out, spec.center, spec.size.x, 0.0f, 1);
        break;
    case ShapeKind::Capsule:
        // size.y is the whole height with its caps: 2 with radius 0.5 leaves a stretch of 1. A
        // height below the diameter gives a sphere.
        rounded(out, spec.center, spec.size.x, std::max(spec.size.y - 2.0f * spec.size.x, 0.0f), spec.axis);
        break;
    case ShapeKind::Plane: {
        const float x = spec.size.x * 0.5f, z = spec.size.z * 0.5f;
        addQuad(out, spec.center + Vec3(-x, 0, -z), spec.center + Vec3(-x, 0, z), spec.center + Vec3(x, 0, z),
                spec.center + Vec3(x, 0, -z), Vec3(0, 1, 0));
        break;
    }
    case ShapeKind::Mesh:
        // A mesh with a problem adds nothing. The triangles keep the winding of their indices and
        // are not turned outward.
        if (spec.mesh && spec.mesh->problem().empty())
            for (std::uint32_t i : spec.mesh->indices)
                out.push_back(spec.center + spec.mesh->vertices[i]);
        break;
    }
    return out;
}

// The convex outline of points seen from above (Andrew's monotone chain on x and z).
std::vector<Vec3> outlineOf(std::vector<Vec3> points) {
    std::sort(points.begin(), points.end(),
              [](const Vec3& p, const Vec3& q) { return p.x != q.x ? p.x < q.x : p.z < q.z; });
    auto turn = [](const Vec3& o, const Vec3& p, const Vec3& q) {
        return (p.x - o.x) * (q.z - o.z) - (p.z - o.z) * (q.x - o.x);
    };
    std::vector<Vec3> hull(points.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A turn of 0 is dropped too, so repeated points and points along an edge go: of (0,0),
        // (1,0), (2,0) the middle one is removed.
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0.0f)
            --k;
        hull[k++] = points[i];
    }
    // The way back along the other side, from the last point but one. `lower` keeps it from
    // removing corners of the first chain. The list must not be empty, which add sees to.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0.0f)
            --k;
        hull[k++] = points[i];
    }
    // The way back ends on the starting point, which is already in the outline.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

}

void NavInput::add(const Collider& collider, bool walkableGround) {
    const ShapeDescription spec = collider.shape();
    const Transform& t = collider.transform();
    std::vector<Vec3> triangles = localTriangles(spec);
    for (Vec3& p : triangles)
        p = t.TransformPoint(p);
    if (triangles.empty()) return;
    // Asked before the kind of shape, so a box or sphere can be ground as well.
    if (walkableGround) {
        walkable.insert(walkable.end(), triangles.begin(), triangles.end());
    } else if (spec.kind == ShapeKind::Mesh || spec.kind == ShapeKind::Plane) {
        // Not convex (or unbounded): it blocks where its surfaces are, and agents keep off its top.
        blocking.insert(blocking.end(), triangles.begin(), triangles.end());
    } else {
        Footprint f;
        f.bottom = f.top = triangles.front().y;
        for (const Vec3& p : triangles) {
            f.bottom = std::min(f.bottom, p.y);
            f.top = std::max(f.top, p.y);
        }
        f.outline = outlineOf(std::move(triangles));
        // Fewer than three corners, as from a box without width, enclose no area to cut out.
        if (f.outline.size() >= 3) obstacles.push_back(std::move(f));
    }
}

}
