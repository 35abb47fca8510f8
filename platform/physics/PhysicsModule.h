#pragma once

namespace engine {

class TypeRegistry;
class World;

// Every physics component class, for scene files.
void registerPhysicsTypes(TypeRegistry& types);
// Adds the Physics system to the world.
void installPhysics(World& world);

}
