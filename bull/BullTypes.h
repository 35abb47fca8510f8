#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the player bull's behaviours and the projectile behaviours scene files may use.
void registerBullTypes(engine::TypeRegistry& types);
