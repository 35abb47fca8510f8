#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the crowd, rival and ally behaviours scene files may use.
void registerCrowdTypes(engine::TypeRegistry& types);
