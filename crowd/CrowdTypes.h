#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the crowd, rival and ally behaviours scene files may use, and the shared global conditions.
void registerCrowdTypes(engine::TypeRegistry& types);
