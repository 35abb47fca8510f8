#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the shared scene behaviours (events, dialogue, tips and the small utilities).
void registerBehaviourTypes(engine::TypeRegistry& types);
