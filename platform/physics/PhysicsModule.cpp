/*
 * Connects physics to the rest of the engine in two separate steps: one makes the component
 * classes known to a type registry, the other gives a world the system that simulates them.
 */
#include "platform/physics/PhysicsModule.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

void registerPhysicsTypes(TypeRegistry& types) {
    types.add<BoxCollider>();
    types.add<SphereCollider>();
    types.add<CapsuleCollider>();
    types.add<MeshCollider>();
    types.add<PlaneCollider>();
    types.add<Rigidbody>();
    types.add<CharacterController>();
    types.add<CollisionLayers>();
}

void installPhysics(World& world) {
    // The system registers with the world's contact queue and signs off in its destructor, so the
    // queue must outlive it.
    world.addSystem(std::make_unique<Physics>(world.log(), world.contacts()));
}

}
