#pragma once

#include "platform/core/Math.h"

namespace engine {

class CollisionMesh;

enum class ShapeKind { Box, Sphere, Capsule, Mesh, Plane };

// A collider's shape in its object's frame, before the object's scale: what the simulation and the
// navigation mesh are built from. Two equal specs build the same shape.
struct ShapeDescription {
    ShapeKind kind = ShapeKind::Box;
    // Box: full size. Sphere: x is the radius. Capsule: x radius, y height end to end. Plane: x and z
    // are the extent the navigation mesh takes.
    Vec3 size{0.0f};
    int axis = 1; // a capsule's long axis: 0 x, 1 y, 2 z
    const CollisionMesh* mesh = nullptr;
    Vec3 center{0.0f};
    bool trigger = false;

    bool operator==(const ShapeDescription&) const = default;
};

}
