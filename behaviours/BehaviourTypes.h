#pragma once

namespace engine {
class TypeRegistry;
}

// Adds every class of behaviours/ to the registry.
void registerBehaviourTypes(engine::TypeRegistry& types);
