#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the scene behaviours placed round the character framework.
void registerBehavioursTypes(engine::TypeRegistry& types);
