#pragma once

namespace engine {
class TypeRegistry;
// Registers the UI component classes scene files may use.
void registerUiTypes(TypeRegistry& types);
}
