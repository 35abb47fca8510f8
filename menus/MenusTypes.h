#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the menu and wardrobe behaviours scene files may use.
void registerMenusTypes(engine::TypeRegistry& types);
