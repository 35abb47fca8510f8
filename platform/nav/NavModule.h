#pragma once

namespace engine {

class TypeRegistry;
class World;

// Every navigation component class, for scene files.
void registerNavTypes(TypeRegistry& types);
// Adds the Navigation system to the world; install it after physics, so agents move after bodies.
void installNavigation(World& world);

}
