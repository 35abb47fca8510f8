#pragma once

#include "platform/core/Math.h"
#include "platform/physics/CollisionFlags.h"

class btCollisionObject;
class btCollisionWorld;
class btConvexShape;

namespace engine {

// Moves an upright capsule through the world by sweeps: it climbs steps up to `stepOffset`, slides
// along walls and slopes steeper than `slopeLimit` (degrees) as along walls, and stops a hair's
// breadth short of what it meets. Only solid colliders stop it, and not those `self` ignores.
class CapsuleMover {
public:
    CapsuleMover(const btCollisionWorld& world, const btCollisionObject& self, const btConvexShape& shape,
                 float stepOffset, float slopeLimit);

    struct Result {
        Vec3 position;
        CollisionFlags flags;
    };
    // The capsule's middle after trying to move it from `from` by `displacement`.
    Result move(const Vec3& from, const Vec3& displacement) const;

private:
    struct Hit {
        bool hit = false;
        float fraction = 1.0f;
        Vec3 normal{0.0f};
    };
    Hit sweep(const Vec3& from, const Vec3& to) const;
    // Rise by `lift` (and any upward part), go sideways, settle down.
    Result attempt(const Vec3& from, const Vec3& displacement, float lift) const;
    // Moves along `motion`, turning along what it meets; `sideways` treats steep slopes as walls.
    Vec3 slide(Vec3 position, Vec3 motion, bool sideways, CollisionFlags& flags) const;

    const btCollisionWorld& world_;
    const btCollisionObject& self_;
    const btConvexShape& shape_;
    float stepOffset_;
    float minWalkableNormalY_;
};

}
