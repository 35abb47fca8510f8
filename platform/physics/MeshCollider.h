#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMesh.h"

#include <memory>

namespace engine {

// Static ground or scenery made of triangles. It never moves with a rigid body: a non-kinematic
// Rigidbody on its object is refused at load.
class MeshCollider final : public Collider {
    COMPONENT(MeshCollider)

public:
    std::shared_ptr<CollisionMesh> mesh;

    ShapeDescription shape() const override;
    bool joinsBody() const override { return false; }
};

}
