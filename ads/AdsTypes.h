#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the advertising behaviours scene files may use.
void registerAdsTypes(engine::TypeRegistry& types);
