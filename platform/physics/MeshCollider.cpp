/*
 * Describes the mesh collider, validates that it has a usable mesh and no moving body above it,
 * and hands its triangles to the scene as a shape description.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Describe.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

const TypeInfo& MeshCollider::describe() {
    static const TypeInfo info =
        TypeBuilder<MeshCollider>()
            .base<Collider>()
            .FIELD(mesh)
            .validate([](MeshCollider& c, ValidationContext& v) {
                if (!c.mesh) return v.error("mesh", "a mesh collider needs a mesh (\"asset:NAME\")");
                if (const std::string problem = c.mesh->problem(); !problem.empty())
                    v.error("mesh", "asset \"" + c.mesh->name + "\": " + problem);
                // The walk starts at the collider's own object and goes up through its parents,
                // since a body on an ancestor would carry the mesh too. A kinematic body is let
                // through.
                for (const Transform* t = &c.transform(); t; t = t->parent())
                    for (const Rigidbody* r : t->gameObject().GetComponents<Rigidbody>())
                        if (!r->isKinematic)
                            return v.error("mesh", "a mesh collider is static ground, but \"" + t->path() +
                                                       "\" has a Rigidbody that is not kinematic");
            })
            .build();
    return info;
}

ShapeDescription MeshCollider::shape() const {
    // The description gets a plain pointer; the mesh stays owned by this component's shared_ptr.
    return {ShapeKind::Mesh, Vec3(0.0f), 1, mesh.get(), center, isTrigger};
}

}
