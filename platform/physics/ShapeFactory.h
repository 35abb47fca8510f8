#pragma once

#include "platform/physics/ShapeDescription.h"

#include <LinearMath/btTransform.h>
#include <memory>

class btCollisionShape;

namespace engine {

// Builds the simulation's shape for a collider: `scale` is the object's world scale per axis (already
// made positive). Meshes get their own copy of the triangles, scaled. Null for a missing or broken mesh.
std::unique_ptr<btCollisionShape> makeShape(const ShapeDescription& spec, const Vec3& scale);
// Where the shape sits in its object's frame.
btTransform shapeOffset(const ShapeDescription& spec, const Vec3& scale);

}
