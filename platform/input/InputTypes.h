#pragma once

namespace engine {
class TypeRegistry;
// Registers the input component classes scene files may use.
void registerInputTypes(TypeRegistry& types);
}
