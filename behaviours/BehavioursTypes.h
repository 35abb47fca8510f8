#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the scene behaviours placed round the character framework, and publishes the
// framework's player in the game's shared conditions.
void registerBehavioursTypes(engine::TypeRegistry& types);
