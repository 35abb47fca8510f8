#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the game-flow behaviours scene files may use.
void registerGameflowTypes(engine::TypeRegistry& types);
