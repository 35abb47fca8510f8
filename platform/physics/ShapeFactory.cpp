/*
 * Turns a collider's ShapeDescription into the Bullet shape that simulates it, with the object's
 * scale worked into the dimensions. makeShape chooses the Bullet class by kind, while shapeOffset
 * gives the placement separately, because the shapes are built around their own origin. A mesh
 * shape carries its scaled triangles with it, so the returned pointer owns all the geometry the
 * shape reads.
 */
#include "platform/physics/ShapeFactory.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/CollisionMesh.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <algorithm>
#include <vector>

namespace engine {

namespace {

// The triangles a mesh shape reads; they must outlive the shape's tree, so they come first.
struct MeshTriangles {
    MeshTriangles(const CollisionMesh& mesh, const Vec3& scale) {
        vertices.reserve(mesh.vertices.size() * 3);
        for (const Vec3& v : mesh.vertices) {
            const Vec3 s = v * scale;
            vertices.insert(vertices.end(), {s.x, s.y, s.z});
        }
        indices.assign(mesh.indices.begin(), mesh.indices.end());
        // The part holds bare pointers into both vectors, so they are filled first and must not
        // change size afterwards: a reallocation would leave Bullet reading freed memory.
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(mesh.vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        part.m_vertexStride = 3 * sizeof(btScalar);
        array.addIndexedMesh(part, PHY_INTEGER);
    }
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
};

class MeshShape final : private MeshTriangles, public btBvhTriangleMeshShape {
public:
    MeshShape(const CollisionMesh& mesh, const Vec3& scale)
        : MeshTriangles(mesh, scale), btBvhTriangleMeshShape(&array, true) {}
};

std::unique_ptr<btCollisionShape> makeCapsule(float radius, float height, int axis) {
    // Bullet's capsule height runs between the centres of the end caps, so both radii come off:
    // radius 0.5 and height 2 give 1. A height below two radii gives 0, which is a sphere.
    const float cylinder = std::max(height - 2.0f * radius, 0.0f);
    switch (axis) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default:
        return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

}

std::unique_ptr<btCollisionShape> makeShape(const ShapeDescription& spec, const Vec3& scale) {
    switch (spec.kind) {
    case ShapeKind::Box:
        return std::make_unique<btBoxShape>(toBt(spec.size * scale * 0.5f));
    case ShapeKind::Sphere:
        return std::make_unique<btSphereShape>(spec.size.x * std::max({scale.x, scale.y, scale.z}));
    case ShapeKind::Capsule: {
        // The radius grows with the larger of the two cross axes, the length with the long one.
        const int axis = std::clamp(spec.axis, 0, 2);
        // The remainder wraps to the other two axes: for axis 2 they are 0 and 1. With axis 1,
        // scale (1, 3, 2), radius 0.5 and height 2, the radius becomes 1 and the height 6.
        const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        return makeCapsule(spec.size.x * across, spec.size.y * scale[axis], axis);
    }
    case ShapeKind::Mesh:
        if (!spec.mesh || !spec.mesh->problem().empty()) return nullptr;
        return std::make_unique<MeshShape>(*spec.mesh, scale);
    case ShapeKind::Plane:
        // An endless plane facing the object's up axis; neither the spec's size nor the scale
        // limits it.
        return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
    }
    return nullptr;
}

// The centre is scaled like the shape, so the two stay together. No rotation is needed, since a
// capsule's axis is already in its class.
btTransform shapeOffset(const ShapeDescription& spec, const Vec3& scale) {
    return btTransform(btQuaternion::getIdentity(), toBt(spec.center * scale));
}

}
